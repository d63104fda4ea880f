// BigInt's text on any input: parsing refuses or reads a number whose plain text parses back to it,
// whose "F2" text is that text and ".00", whose "0.00e0" text is three rounded digits that stand for
// it, and whose nearest double and float are the ones the C library reads from its text.
#include <gmp.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "core/BigInt.h"

namespace {
bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Plain decimal: an optional minus, then digits without a leading zero (but for 0 itself).
bool IsPlain(std::string_view text, int sign) {
    if (sign < 0) {
        if (!text.starts_with('-')) {
            return false;
        }
        text.remove_prefix(1);
    }
    return sign == 0 ? text == "0" : IsDigits(text) && text[0] != '0';
}

void PlainReadsBack(const BigInt& value, const std::string& plain) {
    Require(IsPlain(plain, value.Sign()), "plain text is an optional minus and digits", plain);
    BigInt again = 7;
    Require(BigInt::TryParse(plain, again) && again == value, "plain text parses back to the number", plain);
    Require(value.ToString("D") == plain && value.ToString("") == plain && value.ToString("X9") == plain,
            "\"D\", \"\" and unknown formats write plain text", plain);
}

// "-?d.dde<exponent>": mantissa digits m standing for round_half_away(|value| / 10^(exponent - 2)).
void ScientificStandsForTheNumber(const BigInt& value, const std::string& scientific) {
    std::string_view text = scientific;
    bool negative = text.starts_with('-');
    if (negative) {
        text.remove_prefix(1);
    }
    Require(negative == (value.Sign() < 0), "scientific text carries the sign", scientific);
    Require(text.size() >= 6 && text[1] == '.' && text[4] == 'e' && IsDigits(text.substr(0, 1)) &&
                IsDigits(text.substr(2, 2)) && IsDigits(text.substr(5)) &&
                (text.size() == 6 || text[5] != '0'),
            "scientific text reads d.dde and an exponent without leading zeros", scientific);
    long mantissa =
        std::strtol(std::string(text.substr(0, 1)).append(text.substr(2, 2)).c_str(), nullptr, 10);
    long exponent = std::strtol(std::string(text.substr(5)).c_str(), nullptr, 10);
    Require(value.IsZero() ? mantissa == 0 && exponent == 0 : mantissa >= 100,
            "scientific text starts with a digit other than zero", scientific);
    // 2 * |value| * 100 against (2m - 1) and (2m + 1) times 10^exponent: m is |value| rounded to
    // three digits, a half rounding away from zero.
    mpz_class magnitude = abs(value.Value()) * 200;
    mpz_class unit;
    mpz_ui_pow_ui(unit.get_mpz_t(), 10, static_cast<unsigned long>(exponent));
    bool atLeast = value.IsZero() || magnitude >= (2 * mantissa - 1) * unit;
    bool below = value.IsZero() || magnitude < (2 * mantissa + 1) * unit;
    Require(atLeast && below, "scientific text is the number rounded to three digits", scientific);
}

void FloatsAreTheNearest(const BigInt& value, const std::string& plain) {
    // strtod and strtof round correctly, ties to even, and give infinity past the range.
    double nearest = std::strtod(plain.c_str(), nullptr);
    float nearestFloat = std::strtof(plain.c_str(), nullptr);
    Require(static_cast<double>(value) == nearest, "the double is the nearest one", plain);
    Require(static_cast<float>(value) == nearestFloat, "the float is the nearest one", plain);
}

void TextsHold(const BigInt& value) {
    std::string plain = value.ToString();
    PlainReadsBack(value, plain);
    Require(value.ToString("F2") == plain + ".00", "\"F2\" is the plain text and .00", plain);
    ScientificStandsForTheNumber(value, value.ToString("0.00e0"));
    FloatsAreTheNearest(value, plain);
}

// Any bytes as a number: the first byte's low bit its sign, the rest its magnitude.
BigInt FromBytes(const uint8_t* data, size_t size) {
    mpz_class magnitude;
    if (size > 1) {
        mpz_import(magnitude.get_mpz_t(), size - 1, 1, 1, 0, 0, data + 1);
    }
    BigInt value;
    BigInt::TryParse(magnitude.get_str(), value);
    return size > 0 && (data[0] & 1) ? -value : value;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    BigInt parsed = 42;
    if (BigInt::TryParse(text, parsed)) {
        TextsHold(parsed);
    } else {
        Require(parsed == 42, "a refused text leaves the number as it was");
    }
    TextsHold(FromBytes(data, size));
    return 0;
}
