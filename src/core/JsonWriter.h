// Writes the game's JSON documents without any white space: BigInt as a bare integer of any
// length, floats in their shortest exact form with a point or an exponent, text unescaped
// beyond what JSON needs (the Chinese names stay as they are).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/BigInt.h"

class JsonWriter {
public:
    // Writes into a text of its own.
    JsonWriter();
    // Writes into `into`, emptied first: a caller that writes the same document again and again
    // (the autosave) keeps reusing its memory.
    explicit JsonWriter(std::string& into);
    // Leaves the text at what was written.
    ~JsonWriter() { out.resize(Used()); }
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    // Structure.
    void StartObject();
    void EndObject();
    void StartArray();
    void EndArray();
    void Key(std::string_view name);

    // Values. Text that holds nothing is written as null; a float or double that is not a number
    // or infinite as the strings "NaN", "Infinity", "-Infinity".
    void Null();
    void Bool(bool value);
    void Int(int64_t value);
    void Number(const BigInt& value);
    void Float(float value);
    void Double(double value);
    void Text(std::string_view value);
    // A string even when empty.
    void String(std::string_view value);
    // A value written as JSON already (as Written told it).
    void Raw(std::string_view json);

    // How much is written; what was written from such a point on, its separator left out.
    size_t Written() const { return Used(); }
    std::string_view WrittenSince(size_t from) const;

    // The document written so far.
    std::string Document() const { return out.substr(0, Used()); }

private:
    // Each open object or array: whether it is an array, and how many keys and values it holds.
    struct Level {
        bool array;
        uint32_t count;
    };

    // The comma or colon before the next key or value.
    void Separate();
    void Open(char bracket, bool array);
    void Close(char bracket);
    void NonFinite(double value);
    // Makes room for `bytes` more bytes at `at`. The text grows ahead of the writing, and `at` is
    // where the writing has got to, so that bytes go in place without growing the text each time.
    void Room(size_t bytes) {
        if (static_cast<size_t>(end - at) < bytes) {
            Grow(bytes);
        }
    }
    void Grow(size_t bytes);
    size_t Used() const { return static_cast<size_t>(at - out.data()); }
    void Put(std::string_view text);
    void PutString(std::string_view text);

    std::string own;
    std::string& out;
    char* at;
    char* end;
    std::vector<Level> levels;
};
