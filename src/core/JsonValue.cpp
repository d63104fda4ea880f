#include "core/JsonValue.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <string_view>
#include <utility>

namespace {
// Deeper documents than any the game writes are refused rather than followed.
constexpr size_t MAX_DEPTH = 64;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

size_t SkipDigits(std::string_view text, size_t at) {
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
    }
    return at;
}

// Where the JSON number starting at `at` ends, or `at` when none starts there:
// -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
size_t NumberEnd(std::string_view text, size_t at) {
    size_t end = at < text.size() && text[at] == '-' ? at + 1 : at;
    if (end >= text.size() || !IsDigit(text[end])) {
        return at;
    }
    end = text[end] == '0' ? end + 1 : SkipDigits(text, end);
    if (end + 1 < text.size() && text[end] == '.' && IsDigit(text[end + 1])) {
        end = SkipDigits(text, end + 1);
    }
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        size_t digits =
            end + 1 < text.size() && (text[end + 1] == '+' || text[end + 1] == '-') ? end + 2 : end + 1;
        if (digits < text.size() && IsDigit(text[digits])) {
            end = SkipDigits(text, digits);
        }
    }
    return end;
}

bool MayContinueNumber(char c) {
    return IsDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// The reader turns numbers into doubles on the way even when it hands over their text, and stops
// at one beyond a double's range ("Number too big"), though a BigInt of any length is what the
// writer puts there. So every well-formed number outside strings is taken out first, in order, and
// the reader sees "0" padded with blanks in its place: the same shape, the same offsets. A token
// that is no number is left as it stands for the reader to refuse.
std::string MaskNumbers(std::string_view document, std::vector<std::string_view>& numbers) {
    std::string masked(document);
    for (size_t at = 0; at < document.size();) {
        char c = document[at];
        if (c == '"') {
            for (++at; at < document.size() && document[at] != '"'; ++at) {
                at += document[at] == '\\' ? 1 : 0;
            }
            ++at;
            continue;
        }
        if (!MayContinueNumber(c)) {
            ++at;
            continue;
        }
        size_t run = at;
        while (run < document.size() && MayContinueNumber(document[run])) {
            ++run;
        }
        if (NumberEnd(document, at) == run) {
            numbers.push_back(document.substr(at, run - at));
            masked.replace(at, run - at, run - at, ' ');
            masked[at] = '0';
        }
        at = run;
    }
    return masked;
}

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
    TreeBuilder(JsonValue& root, const std::vector<std::string_view>& numbers)
        : root(root), numbers(numbers) {}

    bool Null() { return Add(JsonValue{}); }
    bool Bool(bool b) {
        JsonValue v;
        v.kind = JsonValue::Kind::Bool;
        v.boolean = b;
        return Add(std::move(v));
    }
    // The numbers come in the order they were taken out. Only a document the reader goes on to
    // refuse can hold a number that was not, so its text is then as good as any.
    bool RawNumber(const char* str, rapidjson::SizeType length, bool) {
        if (nextNumber < numbers.size()) {
            std::string_view number = numbers[nextNumber++];
            return Add(Text(JsonValue::Kind::Number, number.data(), number.size()));
        }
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
    static JsonValue Text(JsonValue::Kind kind, const char* str, size_t length) {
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
    const std::vector<std::string_view>& numbers;
    size_t nextNumber = 0;
    std::vector<JsonValue*> open;  // stays valid: a container only grows while it is the newest
    std::string pendingKey;
};
}  // namespace

bool JsonValue::Parse(std::string_view document, JsonValue& result, std::string& error) {
    std::vector<std::string_view> numbers;
    std::string masked = MaskNumbers(document, numbers);
    JsonValue parsed;
    TreeBuilder builder(parsed, numbers);
    rapidjson::Reader reader;
    rapidjson::MemoryStream bytes(masked.data(), masked.size());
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
