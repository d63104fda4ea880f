/*
 * Moves single fields between memory and JSON by visiting the FieldRef variant, which picks the
 * branch for the field's kind. Writing hands the value to the matching JsonWriter call. Reading
 * starts from a JsonValue that holds a number as its raw text, so the conversion happens only
 * here, where the field's type and thus its range is known. The helpers convert and answer false
 * on a misfit, and ReadField adds the phrase that tells the caller what was expected.
 */
#include "core/FieldJson.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "core/Overloaded.h"

namespace {
// Goes by the spelling, not the value: 1.0 and 1e3 are whole numbers but do not count as integers
// here, while -5 does.
bool IsInteger(const JsonValue& value) {
    return value.kind == JsonValue::Kind::Number && value.text.find_first_of(".eE") == std::string::npos;
}

// The range check comes from from_chars and the type of T: 3000000000 read into an int32_t gives
// result_out_of_range, so the answer is false and result keeps what it held.
template <class T>
bool ReadInteger(const JsonValue& value, T& result) {
    if (!IsInteger(value)) {
        return false;
    }
    const std::string& text = value.text;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
    return ec == std::errc() && end == text.data() + text.size();
}

// Whether a number token out of range is too small rather than too large.
bool TooSmall(const std::string& text) {
    // With an exponent, its sign alone decides: 1e-400 is too small, 1e400 too large.
    size_t exponent = text.find_first_of("eE");
    if (exponent != std::string::npos) {
        return exponent + 1 < text.size() && text[exponent + 1] == '-';
    }
    // Without an exponent, the first nonzero digit decides. In 0.001 it is at index 4, past the
    // point at 1, so the number is small; in 1000 there is no point, find gives npos, and no index
    // lies past that.
    return text.find_first_not_of("-0.") == std::string::npos ||
           text.find_first_of("123456789") > text.find('.');
}

// A number, or the strings the writer uses for what is not a finite number.
template <class T>
bool ReadFloating(const JsonValue& value, T& result) {
    if (value.kind == JsonValue::Kind::String) {
        if (value.text == "NaN") {
            result = std::numeric_limits<T>::quiet_NaN();
        } else if (value.text == "Infinity" || value.text == "-Infinity") {
            result = value.text[0] == '-' ? -std::numeric_limits<T>::infinity()
                                          : std::numeric_limits<T>::infinity();
        } else {
            return false;
        }
        return true;
    }
    if (value.kind != JsonValue::Kind::Number) {
        return false;
    }
    const std::string& text = value.text;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
    // Beyond the type's range a number reads as that side's infinity, below its smallest as zero.
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves result untouched when out of range, so it is filled in here. For a
        // float, 1e39 becomes infinity and -1e-60 becomes -0, the multiplication keeping the sign
        // of the zero.
        T sign = text[0] == '-' ? T(-1) : T(1);
        result = TooSmall(text) ? sign * T(0) : sign * std::numeric_limits<T>::infinity();
        return true;
    }
    return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

// Every kind in FieldRef needs a branch here: std::visit does not compile when one is left out.
void WriteField(JsonWriter& writer, const FieldRef& field) {
    std::visit(Overloaded{
                   [&](const EnumField& e) { writer.Int(e.get(e.target)); },
                   [&](BigInt* p) { writer.Number(*p); },
                   [&](float* p) { writer.Float(*p); },
                   [&](double* p) { writer.Double(*p); },
                   [&](int32_t* p) { writer.Int(*p); },
                   [&](int64_t* p) { writer.Int(*p); },
                   [&](bool* p) { writer.Bool(*p); },
                   [&](std::string* p) { writer.Text(*p); },
               },
               field);
}

bool ReadField(const FieldRef& field, const JsonValue& value, std::string& expected) {
    return std::visit(Overloaded{
                          [&](const EnumField& e) {
                              // Held in a local until the range is checked, because set itself
                              // checks nothing. With a count of 3, the number 3 is refused as not
                              // "one of the values 0 to 2".
                              int32_t number = 0;
                              if (!ReadInteger(value, number)) {
                                  expected = "a 32-bit integer";
                                  return false;
                              }
                              if (number < 0 || number >= e.count) {
                                  expected = fmt::format("one of the values 0 to {}", e.count - 1);
                                  return false;
                              }
                              e.set(e.target, number);
                              return true;
                          },
                          [&](BigInt* p) {
                              BigInt number;
                              // The spelling is tested first, so 1e3 is refused before TryParse
                              // sees it.
                              if (!IsInteger(value) || !BigInt::TryParse(value.text, number)) {
                                  expected = "an integer";
                                  return false;
                              }
                              *p = std::move(number);
                              return true;
                          },
                          [&](float* p) {
                              // Set before the outcome is known, as in the other number branches
                              // below, so expected is overwritten on success too and only means
                              // something when the answer is false.
                              expected = "a number";
                              return ReadFloating(value, *p);
                          },
                          [&](double* p) {
                              expected = "a number";
                              return ReadFloating(value, *p);
                          },
                          [&](int32_t* p) {
                              expected = "a 32-bit integer";
                              return ReadInteger(value, *p);
                          },
                          [&](int64_t* p) {
                              expected = "a 64-bit integer";
                              return ReadInteger(value, *p);
                          },
                          [&](bool* p) {
                              if (value.kind != JsonValue::Kind::Bool) {
                                  expected = "true or false";
                                  return false;
                              }
                              *p = value.boolean;
                              return true;
                          },
                          [&](std::string* p) {
                              // Null counts as a successful read and empties the field; numbers
                              // and booleans are refused rather than turned into text.
                              if (value.kind == JsonValue::Kind::Null) {
                                  p->clear();
                                  return true;
                              }
                              if (value.kind != JsonValue::Kind::String) {
                                  expected = "a string or null";
                                  return false;
                              }
                              *p = value.text;
                              return true;
                          },
                      },
                      field);
}
