#include "core/JsonWriter.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {
// What JSON text escapes, and how: the control characters, the quote and the backslash. A byte of
// 0x80 and above is a part of a UTF-8 character and goes as it is.
constexpr std::array<char, 256> ESCAPES = [] {
    std::array<char, 256> escapes{};
    for (int c = 0; c < 0x20; ++c) {
        escapes[c] = 'u';
    }
    escapes['\b'] = 'b';
    escapes['\t'] = 't';
    escapes['\n'] = 'n';
    escapes['\f'] = 'f';
    escapes['\r'] = 'r';
    escapes['"'] = '"';
    escapes['\\'] = '\\';
    return escapes;
}();
constexpr std::string_view HEX_DIGITS = "0123456789ABCDEF";

// Whether any of eight bytes needs escaping: below 0x20, a quote or a backslash (word-wide tests
// for a zero byte, in text that is nearly always plain).
bool AnyToEscape(uint64_t bytes) {
    constexpr uint64_t ONES = 0x0101010101010101, HIGHS = 0x8080808080808080;
    auto zeroIn = [](uint64_t x) { return (x - ONES) & ~x & HIGHS; };
    uint64_t control = (bytes - ONES * 0x20) & ~bytes & HIGHS;
    return control || zeroIn(bytes ^ (ONES * '"')) || zeroIn(bytes ^ (ONES * '\\'));
}

// The length of the text's start that needs no escaping, looked at eight bytes at a time (the last
// eight overlapping the word before), a text shorter than a word byte by byte.
size_t PlainRun(std::string_view text) {
    size_t at = 0;
    if (text.size() >= 8) {
        for (uint64_t bytes = 0;; at = std::min(at + 8, text.size() - 8)) {
            std::memcpy(&bytes, text.data() + at, 8);
            if (AnyToEscape(bytes)) {
                break;
            }
            if (at == text.size() - 8) {
                return text.size();
            }
        }
    }
    while (at < text.size() && !ESCAPES[static_cast<unsigned char>(text[at])]) {
        ++at;
    }
    return at;
}

// Whole numbers keep a point so that a reader sees a float, as the save document has always had it.
constexpr size_t SHORTEST_ROOM = 32;
template <class T>
char* WriteShortest(char* at, T value) {
    char* end = fmt::format_to_n(at, SHORTEST_ROOM - 2, "{}", value).out;
    if (std::find_if(at, end, [](char c) { return c == '.' || c == 'e'; }) == end) {
        *end++ = '.';
        *end++ = '0';
    }
    return end;
}
}  // namespace

JsonWriter::JsonWriter() : JsonWriter(own) {}

JsonWriter::JsonWriter(std::string& into) : out(into) {
    out.resize(out.capacity());
    at = out.data();
    end = at + out.size();
}

void JsonWriter::Grow(size_t bytes) {
    size_t used = Used();
    out.resize(std::max(out.size() * 2, used + bytes + 256));
    at = out.data() + used;
    end = out.data() + out.size();
}

void JsonWriter::Put(std::string_view text) {
    Room(text.size());
    std::memcpy(at, text.data(), text.size());
    at += text.size();
}

void JsonWriter::Separate() {
    if (levels.empty()) {
        return;
    }
    Level& level = levels.back();
    if (level.count > 0) {
        Room(1);
        *at++ = level.array || level.count % 2 == 0 ? ',' : ':';
    }
    ++level.count;
}

void JsonWriter::Open(char bracket, bool array) {
    Separate();
    Room(1);
    *at++ = bracket;
    levels.push_back({array, 0});
}

void JsonWriter::Close(char bracket) {
    levels.pop_back();
    Room(1);
    *at++ = bracket;
}

void JsonWriter::StartObject() {
    Open('{', false);
}
void JsonWriter::EndObject() {
    Close('}');
}
void JsonWriter::StartArray() {
    Open('[', true);
}
void JsonWriter::EndArray() {
    Close(']');
}
void JsonWriter::Key(std::string_view name) {
    String(name);
}
void JsonWriter::Null() {
    Separate();
    Put("null");
}
void JsonWriter::Bool(bool value) {
    Separate();
    Put(value ? "true" : "false");
}
void JsonWriter::Int(int64_t value) {
    Separate();
    Room(24);
    at = std::to_chars(at, at + 24, value).ptr;
}
void JsonWriter::Number(const BigInt& value) {
    Separate();
    Room(value.MostDigits());
    at = value.WriteDecimal(at);
}

void JsonWriter::Float(float value) {
    if (!std::isfinite(value)) {
        NonFinite(value);
        return;
    }
    Separate();
    Room(SHORTEST_ROOM);
    at = WriteShortest(at, value);
}

void JsonWriter::Double(double value) {
    if (!std::isfinite(value)) {
        NonFinite(value);
        return;
    }
    Separate();
    Room(SHORTEST_ROOM);
    at = WriteShortest(at, value);
}

void JsonWriter::NonFinite(double value) {
    Text(std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity");
}

void JsonWriter::Text(std::string_view value) {
    if (value.empty()) {
        Null();
        return;
    }
    String(value);
}

void JsonWriter::String(std::string_view value) {
    Separate();
    PutString(value);
}

void JsonWriter::Raw(std::string_view json) {
    Separate();
    Put(json);
}

std::string_view JsonWriter::WrittenSince(size_t from) const {
    std::string_view written(out.data() + from, Used() - from);
    if (!written.empty() && (written.front() == ',' || written.front() == ':')) {
        written.remove_prefix(1);
    }
    return written;
}

// In quotes; a text that needs no escaping (nearly every one) goes in one copy.
void JsonWriter::PutString(std::string_view text) {
    Room(text.size() + 2);
    *at++ = '"';
    for (size_t plain = PlainRun(text); plain < text.size(); plain = PlainRun(text)) {
        Put(text.substr(0, plain));
        auto c = static_cast<unsigned char>(text[plain]);
        char escape = ESCAPES[c];
        char escaped[6] = {'\\', escape, '0', '0', HEX_DIGITS[c >> 4], HEX_DIGITS[c & 0xF]};
        Put(std::string_view(escaped, escape == 'u' ? 6 : 2));
        text.remove_prefix(plain + 1);
    }
    Put(text);
    Room(1);
    *at++ = '"';
}
