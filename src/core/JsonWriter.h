// Writes the game's JSON documents without any white space: BigInt as a bare integer of any
// length, floats in their shortest exact form with a point or an exponent, text unescaped
// beyond what JSON needs (the Chinese names stay as they are).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/BigInt.h"

class JsonWriter {
public:
    JsonWriter();
    ~JsonWriter();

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

    // The document written so far.
    std::string Document() const;

    // A float's or double's shortest exact text with a point or an exponent ("1.0", "0.5", "1e+20").
    static std::string FloatText(float value);
    static std::string DoubleText(double value);

private:
    void NonFinite(double value);

    struct Impl;
    std::unique_ptr<Impl> impl;
};
