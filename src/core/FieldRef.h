// One field of a saved or scripted type, seen by its kind: what starting over, the script
// runner and the save document need to read and write it without knowing the type it sits in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/BigInt.h"
#include "core/Enums.h"

// An enumeration field: its number and its names, whichever enumeration it is.
struct EnumField {
    void* target;
    int32_t (*get)(const void* target);
    void (*set)(void* target, int32_t value);
    std::string (*name)(int32_t value);                    // the value's name, or its number
    bool (*parse)(std::string_view text, int32_t& value);  // exact names only
    int32_t count;                                         // the values are 0 to count - 1

    template <GameEnum E>
    static EnumField Of(E& value) {
        return {&value,
                [](const void* t) { return static_cast<int32_t>(*static_cast<const E*>(t)); },
                [](void* t, int32_t v) { *static_cast<E*>(t) = static_cast<E>(v); },
                [](int32_t v) { return EnumToString(static_cast<E>(v)); },
                [](std::string_view text, int32_t& v) {
                    E parsed{};
                    if (!TryParseEnum(text, parsed)) {
                        return false;
                    }
                    v = static_cast<int32_t>(parsed);
                    return true;
                },
                EnumCount<E>};
    }
};

using FieldRef = std::variant<BigInt*, float*, double*, int32_t*, int64_t*, bool*, std::string*, EnumField>;

// A field's value held apart from it: the starting value that Reset puts back.
struct EnumValue {
    int32_t value;
};
using FieldValue = std::variant<BigInt, float, double, int32_t, int64_t, bool, std::string, EnumValue>;

// The reference of any field the tables list.
template <class T>
FieldRef RefTo(T& field) {
    if constexpr (GameEnum<T>) {
        return EnumField::Of(field);
    } else {
        return &field;
    }
}

// Copies the value out of a field, and puts it back.
FieldValue ValueOf(const FieldRef& field);
void Restore(const FieldRef& field, const FieldValue& value);

// The field as text: BigInt in decimal, floats in their shortest form, enumerations by name,
// booleans as true or false.
std::string FieldToText(const FieldRef& field);
// Writes the field from text in the same forms; false (the field unchanged) when the text is not one.
bool FieldFromText(const FieldRef& field, std::string_view text);
