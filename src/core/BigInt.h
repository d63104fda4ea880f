// BigInt is the arbitrary-precision signed integer behind every quantity of the game that grows
// without bound (levels, gold, experience, stats, costs). A value type over GMP's mpz_class.
#pragma once

#include <gmpxx.h>

#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

class BigInt {
public:
    // Construction: implicit from every integer type, explicit from floating point.
    BigInt() = default;
    BigInt(int v) : value(static_cast<long>(v)) {}
    BigInt(long v) : value(v) {}
    BigInt(long long v);
    BigInt(unsigned v) : value(static_cast<unsigned long>(v)) {}
    BigInt(unsigned long v) : value(v) {}
    BigInt(unsigned long long v);
    // Truncates toward zero. NaN and both infinities give 0 (GMP itself would abort the game).
    explicit BigInt(float v);
    explicit BigInt(double v);

    // The nearest representable value, ties to even; beyond the range, infinity of the value's sign.
    explicit operator double() const;
    explicit operator float() const;

    // Arithmetic. Division truncates toward zero; dividing by zero gives 0 instead of stopping the game.
    friend BigInt operator+(const BigInt& a, const BigInt& b);
    friend BigInt operator-(const BigInt& a, const BigInt& b);
    friend BigInt operator*(const BigInt& a, const BigInt& b);
    friend BigInt operator/(const BigInt& a, const BigInt& b);
    BigInt operator-() const;
    BigInt& operator+=(const BigInt& other);
    BigInt& operator-=(const BigInt& other);
    BigInt& operator*=(const BigInt& other);
    BigInt& operator/=(const BigInt& other);
    BigInt& operator++();
    BigInt operator++(int);

    // Comparison, also against plain integers without building a temporary BigInt.
    friend bool operator==(const BigInt& a, const BigInt& b) { return mpz_cmp(a.Raw(), b.Raw()) == 0; }
    friend std::strong_ordering operator<=>(const BigInt& a, const BigInt& b) {
        return mpz_cmp(a.Raw(), b.Raw()) <=> 0;
    }
    template <std::integral T>
    friend bool operator==(const BigInt& a, T b) {
        return a.CompareTo(b) == 0;
    }
    template <std::integral T>
    friend std::strong_ordering operator<=>(const BigInt& a, T b) {
        return a.CompareTo(b) <=> 0;
    }

    static BigInt Max(const BigInt& a, const BigInt& b);
    // A negative exponent gives 0.
    static BigInt Pow(const BigInt& value, int32_t exponent);

    // Optional surrounding ASCII white space, an optional + or -, then decimal digits only.
    // On failure returns false and leaves result as it was.
    static bool TryParse(std::string_view text, BigInt& result);

    // Text: "" or "D" plain decimal, "F2" two fixed decimals (123.00), "0.00e0" scientific with the
    // mantissa rounded half away from zero (1.23e4). Any other format writes plain decimal.
    std::string ToString() const;
    std::string ToString(std::string_view format) const;

    int Sign() const { return mpz_sgn(Raw()); }
    bool IsZero() const { return Sign() == 0; }
    // For code that needs GMP directly.
    const mpz_class& Value() const { return value; }

    friend std::ostream& operator<<(std::ostream& out, const BigInt& v);

private:
    mpz_srcptr Raw() const { return value.get_mpz_t(); }
    mpz_ptr Raw() { return value.get_mpz_t(); }

    template <std::integral T>
    int CompareTo(T b) const {
        static_assert(sizeof(T) <= sizeof(long), "GMP compares with long at most");
        if constexpr (std::is_signed_v<T>)
            return mpz_cmp_si(Raw(), static_cast<long>(b));
        else
            return mpz_cmp_ui(Raw(), static_cast<unsigned long>(b));
    }

private:
    mpz_class value;
};

// The one rule for showing big numbers: from 10000 up and from -10000 down in scientific "0.00e0",
// below that plain decimal (status display) or "F2" (item detail).
std::string FormatLargeNumber(const BigInt& value);
std::string FormatLargeNumberF2(const BigInt& value);
