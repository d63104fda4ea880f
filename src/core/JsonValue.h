// A JSON document as the game reads it: every number kept as its own text, so that a BigInt of
// any length and a float's exact digits survive, and strings and numbers kept apart.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class JsonValue {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };
    // An object's member: its name and its value. A struct of its own, declared here and defined
    // below, since a std::pair cannot hold a JsonValue before the class is complete.
    struct Member;

    // Reads one whole document (nothing but white space after it); false with the reason and
    // where it stopped when the text is not one.
    static bool Parse(std::string_view document, JsonValue& result, std::string& error);

    // The first member of that name of an object, or nullptr (also for anything but an object).
    const JsonValue* Find(std::string_view name) const;

    Kind kind = Kind::Null;
    bool boolean = false;
    std::string text;              // a number's token as written, or a string's value
    std::vector<JsonValue> items;  // an array's elements
    std::vector<Member> members;   // an object's members, in order
};

struct JsonValue::Member {
    std::string name;
    JsonValue value;
};
