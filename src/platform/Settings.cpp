/*
 * Builds a Settings from its defaults, then the TOML file, then the token's environment variable,
 * each overriding the one before. Load picks the path, ReadFile fetches and parses the text, and
 * ReadDocument and ReadTable match its entries against KNOWN_KEYS, whose rows supply the check and
 * the destination. Unknown names only add warnings; a bad value under a known name, a syntax error
 * or an unreadable file ends the load with an error. By then some values may already be stored, so
 * the result counts only when Load returns true.
 */
#include "platform/Settings.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/TextFile.h"

namespace fs = std::filesystem;

namespace {
// Both lengths are spelled out again in the rule texts below, so a change here needs the same
// change there.
constexpr size_t CLIENT_ID_LENGTH = 18;
constexpr size_t CLIENT_TOKEN_LENGTH = 40;
// The rules have no subject because the caller puts one in front: "[platform] client_id must be 18
// ..." or the name of the environment variable.
const std::string CLIENT_ID_RULE = "must be 18 lower-case letters and digits";
const std::string CLIENT_TOKEN_RULE = "must be 40 letters and digits";
const std::string URL_RULE =
    std::string("must be a full address such as https://example.com") + Settings::GIFT_CODE_PATH;

// Plain ASCII ranges keep the answer independent of the locale and work for negative char values
// too.
bool IsLowerOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool IsLetterOrDigit(char c) {
    return IsLowerOrDigit(c) || (c >= 'A' && c <= 'Z');
}

bool IsClientToken(std::string_view text) {
    return text.size() == CLIENT_TOKEN_LENGTH && std::all_of(text.begin(), text.end(), IsLetterOrDigit);
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

bool IsPort(std::string_view text) {
    int port = 0;
    for (char c : text) {
        // The limit is tested after each digit, so port never exceeds 65535 before the next
        // multiplication and a long run of digits can't overflow it.
        if (c < '0' || c > '9' || (port = port * 10 + (c - '0')) > 65535) {
            return false;
        }
    }
    // Refuses "0" and also an empty text, so "localhost:" with nothing after the colon is
    // malformed.
    return port > 0;
}

// The host of "host", "host:port", "[v6]" or "[v6]:port", lower-cased; nothing when malformed.
std::optional<std::string> HostOf(std::string_view authority) {
    bool bracketed = authority.starts_with('[');
    // Without a colon the whole text is the host, hence the min; only a '[' that is never closed
    // leaves npos. For "[::1]:8080" hostEnd is 4, which gives the host "::1" and the rest ":8080".
    size_t hostEnd = bracketed ? authority.find(']') : std::min(authority.find(':'), authority.size());
    if (hostEnd == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view host = bracketed ? authority.substr(1, hostEnd - 1) : authority.substr(0, hostEnd);
    std::string_view rest = authority.substr(bracketed ? hostEnd + 1 : hostEnd);
    bool goodPort = rest.empty() || (rest.starts_with(':') && IsPort(rest.substr(1)));
    // Colons are allowed only inside brackets, and a '?' or '#' nowhere, so an address whose query
    // follows the host directly fails here.
    auto allowed = [bracketed](char c) {
        return IsLetterOrDigit(c) || c == '.' || (bracketed ? c == ':' : c == '-');
    };
    if (!goodPort || host.empty() || !std::all_of(host.begin(), host.end(), allowed)) {
        return std::nullopt;
    }
    return Lower(host);
}

// Plain http is only for a test server on this machine: gift codes must not cross a network unencrypted.
bool IsLoopback(const std::string& host) {
    return host == "127.0.0.1" || host == "::1" || host == "localhost";
}

std::string ClientIdProblem(const toml::node& node) {
    auto text = node.value<std::string_view>();
    // is_string comes first because text is empty for any other type, and the && then stops before
    // it is dereferenced.
    bool good = node.is_string() && text->size() == CLIENT_ID_LENGTH &&
                std::all_of(text->begin(), text->end(), IsLowerOrDigit);
    return good ? "" : CLIENT_ID_RULE;
}

std::string ClientTokenProblem(const toml::node& node) {
    return node.is_string() && IsClientToken(*node.value<std::string_view>()) ? "" : CLIENT_TOKEN_RULE;
}

std::string GiftCodeUrlProblem(const toml::node& node) {
    if (!node.is_string()) {
        return URL_RULE;
    }
    std::string_view url = *node.value<std::string_view>();
    size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) {
        return URL_RULE;
    }
    std::string scheme = Lower(url.substr(0, schemeEnd));
    std::string_view rest = url.substr(schemeEnd + 3);
    size_t slash = rest.find('/');
    // With no slash, substr takes everything up to the end as the authority and the path stays
    // empty, which the last check refuses.
    std::string_view authority = rest.substr(0, slash);
    std::string_view path = slash == std::string_view::npos ? "" : rest.substr(slash);
    // HostOf would refuse the '@' as well, but only with the general rule; testing it first tells
    // the player what is wrong.
    if (authority.find('@') != std::string_view::npos) {
        return "must not hold a user name or password";
    }
    std::optional<std::string> host = HostOf(authority);
    if (!host) {
        return URL_RULE;
    }
    if (scheme != "https" && !(scheme == "http" && IsLoopback(*host))) {
        return "must use https (plain http only to 127.0.0.1, ::1 or localhost)";
    }
    // The match is exact: a trailing slash, a query or a fragment is refused.
    if (path != Settings::GIFT_CODE_PATH) {
        return std::string("must have the path ") + Settings::GIFT_CODE_PATH + " and nothing after it";
    }
    return "";
}

// Every key the game reads: where it sits, what its value must look like, where it goes.
struct KnownKey {
    std::string_view table;
    std::string_view name;
    // Returns an empty text for a good value, else the rule it breaks. It must refuse anything but
    // a string, since ReadTable then reads the value as one without asking again.
    std::string (*problem)(const toml::node& value);
    std::string Settings::*field;
};

// A new row is enough to have a key read: its table becomes known to ReadDocument, and both its
// names may then appear in parser messages.
const KnownKey KNOWN_KEYS[] = {
    {"platform", "client_id", ClientIdProblem, &Settings::clientId},
    {"platform", "client_token", ClientTokenProblem, &Settings::clientToken},
    {"gift_codes", "url", GiftCodeUrlProblem, &Settings::giftCodeUrl},
};

std::string Where(const std::string& path, const toml::source_region& at) {
    return path + ":" + std::to_string(at.begin.line) + ": ";
}

bool IsKnownName(std::string_view name) {
    return std::any_of(std::begin(KNOWN_KEYS), std::end(KNOWN_KEYS),
                       [name](const KnownKey& key) { return key.table == name || key.name == name; });
}

// The parser quotes the text it could not read, and that text may be the token: keep only quoted
// single characters, escapes and the game's own key names ("saw 'x'", "'\q'", "'client_id'"),
// which say what went wrong without showing a value.
std::string WithoutQuotedText(std::string_view description) {
    std::string kept;
    while (!description.empty()) {
        // Each round handles one quoted pair and drops it from the front: "saw 'abc' here" adds
        // "saw '", then the ellipsis and the closing quote, and leaves " here" for the next round.
        size_t open = description.find('\'');
        size_t close = open == std::string_view::npos ? open : description.find('\'', open + 1);
        if (close == std::string_view::npos) {
            kept += description;
            break;
        }
        std::string_view quoted = description.substr(open + 1, close - open - 1);
        bool harmless =
            quoted.size() == 1 || (quoted.size() == 2 && quoted[0] == '\\') || IsKnownName(quoted);
        kept += description.substr(0, open + 1);
        kept += harmless ? quoted : "…";
        kept += '\'';
        description.remove_prefix(close + 1);
    }
    return kept;
}

bool ReadTable(const std::string& path, std::string_view tableName, const toml::table& table, Settings& out,
               std::string& error) {
    for (auto&& [key, value] : table) {
        // Table and name must match in the same row, so client_id under [gift_codes] counts as
        // unknown.
        auto known = std::find_if(std::begin(KNOWN_KEYS), std::end(KNOWN_KEYS), [&](const KnownKey& k) {
            return k.table == tableName && k.name == key.str();
        });
        if (known == std::end(KNOWN_KEYS)) {
            out.warnings.push_back(Where(path, key.source()) + "unknown key [" + std::string(tableName) +
                                   "] " + std::string(key.str()) + " is ignored");
            continue;
        }
        std::string problem = known->problem(value);
        if (!problem.empty()) {
            // The message gives the place, the key and the rule but not the value, which may be
            // the token.
            error = Where(path, value.source()) + "[" + std::string(tableName) + "] " +
                    std::string(key.str()) + " " + problem;
            return false;
        }
        out.*known->field = *value.value<std::string>();
    }
    return true;
}

bool ReadDocument(const std::string& path, const toml::table& root, Settings& out, std::string& error) {
    for (auto&& [key, value] : root) {
        bool known = std::any_of(std::begin(KNOWN_KEYS), std::end(KNOWN_KEYS),
                                 [&](const KnownKey& k) { return k.table == key.str(); });
        std::string name(key.str());
        if (!known) {
            // A client_id written above any table header ends up here and is reported as an
            // unknown key, not as a setting.
            std::string what = value.is_table() ? "table [" + name + "]" : "key " + name;
            out.warnings.push_back(Where(path, key.source()) + "unknown " + what + " is ignored");
        } else if (!value.is_table()) {
            // A known name with the wrong shape, such as platform = 1, is an error and not a
            // warning, because the settings meant for it would be lost.
            error = Where(path, value.source()) + "[" + name + "] must be a table";
            return false;
        } else if (!ReadTable(path, name, *value.as_table(), out, error)) {
            return false;
        }
    }
    return true;
}

// Missing is kept apart from Failed because only the caller knows whether the file has to exist.
enum class FileRead { Done, Missing, Failed };

// Any file but a folder, so that --config <(...) and /dev/null work too, and never more than the
// limit, so that a file without end (/dev/zero) cannot fill the memory.
FileRead ReadText(const std::string& path, size_t maxBytes, std::string& text, std::string& error) {
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    // Other failures of status, such as a folder that may not be searched, fall through to the
    // read below, which then supplies the reason.
    if (status.type() == fs::file_type::not_found) {
        return FileRead::Missing;
    }
    if (fs::is_directory(status)) {
        error = "cannot read settings file " + path + ": it is a folder";
        return FileRead::Failed;
    }
    if (!TextFile::Read(path, maxBytes, text, error, TextFile::Kind::AnyButFolder)) {
        error = "cannot read settings file " + path + ": " + error;
        return FileRead::Failed;
    }
    return FileRead::Done;
}

bool ReadFile(const std::string& path, size_t maxBytes, bool mustExist, Settings& out, std::string& error) {
    std::string text;
    switch (ReadText(path, maxBytes, text, error)) {
        case FileRead::Failed:
            return false;
        case FileRead::Missing:
            if (mustExist) {
                error = "cannot read settings file " + path + ": " + std::strerror(ENOENT);
            }
            // A missing optional file is a success that leaves out with its defaults.
            return !mustExist;
        case FileRead::Done:
            break;
    }
    try {
        return ReadDocument(path, toml::parse(text, path), out, error);
    } catch (const toml::parse_error& failure) {
        // The parser's description passes through the filter before it reaches the message, since
        // a broken line may be the one with the token.
        error = Where(path, failure.source()) + WithoutQuotedText(failure.description());
        return false;
    }
}
}  // namespace

bool Settings::Load(const std::string& explicitPath, size_t maxBytes, Settings& out, std::string& error) {
    // Starts from the defaults so that neither values nor warnings of an earlier load remain.
    out = Settings();
    std::string path = explicitPath.empty() ? DefaultPath() : explicitPath;
    // Only a path given by the caller must exist. With no such path and no home folder, path is
    // empty and the file step is skipped.
    if (!path.empty() && !ReadFile(path, maxBytes, !explicitPath.empty(), out, error)) {
        return false;
    }
    // An empty variable counts as unset and keeps the file's token. The file has been checked by
    // now, so a malformed token in it fails the load even when the variable holds a good one.
    if (const char* token = std::getenv(TOKEN_VARIABLE); token && *token) {
        if (!IsClientToken(token)) {
            error = std::string(TOKEN_VARIABLE) + " " + CLIENT_TOKEN_RULE;
            return false;
        }
        out.clientToken = token;
    }
    return true;
}

std::string Settings::DefaultPath() {
    fs::path base;
    // A relative XDG_CONFIG_HOME is to be ignored, as every desktop program does.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".config";
    } else {
        // Load takes the empty path to mean that there is no file to read.
        return "";
    }
    return (base / "idle-rpg" / "config.toml").string();
}
