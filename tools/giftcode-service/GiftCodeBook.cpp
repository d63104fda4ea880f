/*
 * Turns the TOML text of a codes file into a map from each code to its gift. Load reads the whole
 * file and hands it to Parse, which runs a CodeReader over every top-level entry. A mistake in the
 * syntax or the content throws, so a caller gets a complete book or none, and Find then only looks
 * up the map.
 */
#include "giftcode-service/GiftCodeBook.h"

#include <toml++/toml.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace {

// Reads one code's table, reporting mistakes at the line they are on.
class CodeReader {
public:
    CodeReader(const std::string& sourceName, const std::string& code) : source(sourceName), name(code) {}

    GiftCode Read(const toml::node& node) const {
        const toml::table* table = node.as_table();
        if (!table) {
            Fail(node, "must be a table with once_per_character and rewards");
        }
        for (const auto& [key, value] : *table) {
            // A misspelt key is reported at its own line, before the checks below could call the
            // right one missing.
            if (key != "once_per_character" && key != "rewards") {
                Fail(value, "has an unknown key \"" + std::string(key.str()) + "\"");
            }
        }
        GiftCode code;
        const toml::node* once = table->get("once_per_character");
        if (!once || !once->is_boolean()) {
            // A missing key has no line of its own, so the code's entry is pointed at instead.
            Fail(once ? *once : node, "needs once_per_character = true or false");
        }
        code.oncePerCharacter = once->as_boolean()->get();
        const toml::node* rewards = table->get("rewards");
        const toml::array* list = rewards ? rewards->as_array() : nullptr;
        if (!list || list->empty()) {
            Fail(rewards ? *rewards : node, "needs rewards = [{ name = \"...\", number = N }, ...]");
        }
        for (const toml::node& reward : *list) {
            code.rewards.push_back(ReadReward(reward));
        }
        return code;
    }

private:
    GiftReward ReadReward(const toml::node& node) const {
        const toml::table* table = node.as_table();
        const toml::node* rewardName = table ? table->get("name") : nullptr;
        const toml::node* number = table ? table->get("number") : nullptr;
        // A size of 2 with both keys present rules out a third one.
        if (!table || table->size() != 2 || !rewardName || !number) {
            Fail(node, "has a reward that is not { name = \"...\", number = N }");
        }
        if (!rewardName->is_string() || rewardName->as_string()->get().empty()) {
            Fail(*rewardName, "has a reward whose name is not a text");
        }
        // The game reads every number as a 32-bit integer.
        const toml::value<int64_t>* value = number->as_integer();
        // TOML integers come as 64 bits, so the range is checked before the cast: 2147483647
        // passes and 2147483648 fails. Zero and negative numbers pass; 1.0 is a float and fails.
        if (!value || value->get() < std::numeric_limits<int32_t>::min() ||
            value->get() > std::numeric_limits<int32_t>::max()) {
            Fail(*number, "has a reward whose number is not a 32-bit whole number");
        }
        return {rewardName->as_string()->get(), static_cast<int32_t>(value->get())};
    }

    // Never returns, which lets the callers use their pointers after a check without testing them
    // again.
    [[noreturn]] void Fail(const toml::node& at, const std::string& problem) const {
        std::ostringstream message;
        message << source << ':' << at.source().begin.line << ": gift code \"" << name << "\" " << problem;
        throw std::runtime_error(message.str());
    }

    // Both are references, so the strings must outlive the reader; Parse uses it within one
    // statement.
    const std::string& source;
    const std::string& name;
};

}  // namespace

GiftCodeBook GiftCodeBook::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read the codes file " + path + ": " + std::strerror(errno));
    }
    std::ostringstream text;
    // An empty file leaves the text empty, and Parse then refuses it for having no codes.
    text << file.rdbuf();
    return Parse(text.str(), path);
}

GiftCodeBook GiftCodeBook::Parse(std::string_view text, const std::string& sourceName) {
    toml::table root;
    try {
        root = toml::parse(text, sourceName);
    } catch (const toml::parse_error& error) {
        std::ostringstream message;
        message << sourceName << ':' << error.source().begin.line << ": " << error.description();
        throw std::runtime_error(message.str());
    }
    GiftCodeBook book;
    // TOML forbids defining a key twice, so the parser has already refused a repeated code.
    for (const auto& [key, node] : root) {
        std::string code(key.str());
        book.codes.emplace(code, CodeReader(sourceName, code).Read(node));
    }
    if (book.codes.empty()) {
        throw std::runtime_error(sourceName + ": no gift codes; add a table like [WELCOME] with its rewards");
    }
    return book;
}

// The pointer leads into the book's own map and is good only as long as the book lives.
const GiftCode* GiftCodeBook::Find(std::string_view code) const {
    auto found = codes.find(code);
    return found == codes.end() ? nullptr : &found->second;
}
