#include "core/JsonValue.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <string_view>
#include <utility>

namespace {
// Deeper documents than any the game writes are refused rather than followed.
constexpr size_t MAX_DEPTH = 64;

// Whether a string as the reader decoded it is UTF-8. The text itself is checked as it is read, but
// an escaped low surrogate without its high half ("\udc00") becomes the three bytes ED B0 80, which
// no UTF-8 reader takes; the writer would put them in a document that could not be read back.
bool IsUtf8(const char* str, rapidjson::SizeType length) {
    std::string_view text(str, length);
    for (size_t at = text.find('\xED'); at != std::string_view::npos; at = text.find('\xED', at + 1)) {
        if (at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) >= 0xA0) {
            return false;
        }
    }
    return true;
}

// Builds the tree while the reader walks the text; containers open on a stack of their own, so
// a deep document never deepens the call stack.
class TreeBuilder {
public:
    explicit TreeBuilder(JsonValue& root) : root(root) {}

    bool Null() { return Add(JsonValue{}); }
    bool Bool(bool b) {
        JsonValue v;
        v.kind = JsonValue::Kind::Bool;
        v.boolean = b;
        return Add(std::move(v));
    }
    bool RawNumber(const char* str, rapidjson::SizeType length, bool) {
        return Add(Text(JsonValue::Kind::Number, str, length));
    }
    bool String(const char* str, rapidjson::SizeType length, bool) {
        return IsText(str, length) && Add(Text(JsonValue::Kind::String, str, length));
    }
    bool StartObject() { return Open(JsonValue::Kind::Object); }
    bool Key(const char* str, rapidjson::SizeType length, bool) {
        pendingKey.assign(str, length);
        return IsText(str, length);
    }
    bool EndObject(rapidjson::SizeType) { return Close(); }
    bool StartArray() { return Open(JsonValue::Kind::Array); }
    bool EndArray(rapidjson::SizeType) { return Close(); }
    // Numbers always arrive as raw text; these are never called.
    bool Int(int) { return false; }
    bool Uint(unsigned) { return false; }
    bool Int64(int64_t) { return false; }
    bool Uint64(uint64_t) { return false; }
    bool Double(double) { return false; }

    bool tooDeep = false;
    bool loneSurrogate = false;

private:
    bool IsText(const char* str, rapidjson::SizeType length) {
        loneSurrogate = !IsUtf8(str, length);
        return !loneSurrogate;
    }
    static JsonValue Text(JsonValue::Kind kind, const char* str, rapidjson::SizeType length) {
        JsonValue v;
        v.kind = kind;
        v.text.assign(str, length);
        return v;
    }
    // Places a value where the document is: the root, the next element, or the pending member.
    JsonValue* Add(JsonValue value) {
        if (open.empty()) {
            root = std::move(value);
            return &root;
        }
        JsonValue& parent = *open.back();
        if (parent.kind == JsonValue::Kind::Array) {
            parent.items.push_back(std::move(value));
            return &parent.items.back();
        }
        parent.members.push_back({std::move(pendingKey), std::move(value)});
        return &parent.members.back().value;
    }
    bool Open(JsonValue::Kind kind) {
        if (open.size() >= MAX_DEPTH) {
            tooDeep = true;
            return false;
        }
        JsonValue container;
        container.kind = kind;
        open.push_back(Add(std::move(container)));
        return true;
    }
    bool Close() {
        open.pop_back();
        return true;
    }

    JsonValue& root;
    std::vector<JsonValue*> open;  // stays valid: a container only grows while it is the newest
    std::string pendingKey;
};
}  // namespace

bool JsonValue::Parse(std::string_view document, JsonValue& result, std::string& error) {
    JsonValue parsed;
    TreeBuilder builder(parsed);
    rapidjson::Reader reader;
    rapidjson::MemoryStream bytes(document.data(), document.size());
    rapidjson::ParseResult outcome =
        reader.Parse<rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseIterativeFlag |
                     rapidjson::kParseValidateEncodingFlag>(bytes, builder);
    if (!outcome) {
        error = builder.tooDeep         ? "nested more than " + std::to_string(MAX_DEPTH) + " levels deep"
                : builder.loneSurrogate ? "a \\u escape holds a lone surrogate"
                                        : rapidjson::GetParseError_En(outcome.Code());
        error += " at offset " + std::to_string(outcome.Offset());
        return false;
    }
    result = std::move(parsed);
    return true;
}

const JsonValue* JsonValue::Find(std::string_view name) const {
    for (const auto& [key, value] : members) {
        if (key == name) {
            return &value;
        }
    }
    return nullptr;
}
