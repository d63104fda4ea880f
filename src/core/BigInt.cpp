#include "core/BigInt.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <ostream>

// Plain 64-bit integers go straight into GMP's long interface, and the float conversions read the
// limbs directly; both assume the LP64 layout of our Debian targets.
static_assert(sizeof(long) == sizeof(long long), "BigInt assumes a 64-bit long");
static_assert(GMP_NUMB_BITS == 64 && GMP_NAIL_BITS == 0, "BigInt assumes 64-bit limbs without nails");

namespace {

constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Bit `index` of |v|.
bool BitAt(mpz_srcptr v, mp_bitcnt_t index) {
    return (mpz_getlimbn(v, index / GMP_NUMB_BITS) >> (index % GMP_NUMB_BITS)) & 1;
}

// Bits [start, start + count) of |v|, count below 64.
uint64_t BitsAt(mpz_srcptr v, mp_bitcnt_t start, int count) {
    mp_size_t limb = start / GMP_NUMB_BITS;
    unsigned offset = start % GMP_NUMB_BITS;
    uint64_t bits = mpz_getlimbn(v, limb) >> offset;
    if (offset != 0 && offset + count > GMP_NUMB_BITS)
        bits |= mpz_getlimbn(v, limb + 1) << (GMP_NUMB_BITS - offset);
    return bits & ((uint64_t{1} << count) - 1);
}

// The nearest Real to v, ties to even, as the hardware rounds: keep the top `digits` bits, then round
// on the first dropped bit and whether any bit below it is set. mpz_get_d alone would truncate.
template <class Real>
Real ToNearest(mpz_srcptr v) {
    constexpr int digits = std::numeric_limits<Real>::digits;
    mp_bitcnt_t bits = mpz_sizeinbase(v, 2);
    if (bits <= digits)
        return static_cast<Real>(mpz_get_d(v));  // exact
    Real sign = mpz_sgn(v) < 0 ? -1 : 1;
    if (bits > std::numeric_limits<Real>::max_exponent)
        return sign * std::numeric_limits<Real>::infinity();
    mp_bitcnt_t shift = bits - digits;
    uint64_t mantissa = BitsAt(v, shift, digits);
    bool half = BitAt(v, shift - 1);
    // Any set bit below the half bit puts v past the tie. The lowest set bit of v and of |v| are the
    // same, so mpz_scan1's two's complement view of a negative v is fine here.
    bool pastTie = half && mpz_scan1(v, 0) < shift - 1;
    if (pastTie || (half && (mantissa & 1)))
        ++mantissa;  // may carry to 2^digits, still exact; ldexp gives infinity past the top
    return sign * std::ldexp(static_cast<Real>(mantissa), static_cast<int>(shift));
}

// Calls f with the decimal digits of |v|, from a buffer on the stack unless the number is huge.
template <class F>
std::string WithDigits(mpz_srcptr v, F f) {
    if (mpz_size(v) <= 1) {
        char buffer[24] = {};  // zeroed only to quiet GCC's maybe-uninitialized, which misreads to_chars
        auto end = std::to_chars(buffer, buffer + sizeof buffer, mpz_getlimbn(v, 0)).ptr;
        return f(std::string_view(buffer, end - buffer));
    }
    size_t size = mpz_sizeinbase(v, 10) + 2;
    char stack[512];
    std::unique_ptr<char[]> heap;
    char* buffer = stack;
    if (size > sizeof stack) {
        heap = std::make_unique<char[]>(size);
        buffer = heap.get();
    }
    mpz_get_str(buffer, 10, v);
    std::string_view digits(buffer);
    if (digits.front() == '-')
        digits.remove_prefix(1);
    return f(digits);
}

std::string Plain(mpz_srcptr v) {
    if (mpz_size(v) <= 1) {
        char buffer[24];
        char* start = buffer;
        if (mpz_sgn(v) < 0)
            *start++ = '-';
        auto end = std::to_chars(start, buffer + sizeof buffer, mpz_getlimbn(v, 0)).ptr;
        return std::string(buffer, end);
    }
    std::string text(mpz_sizeinbase(v, 10) + 2, '\0');
    mpz_get_str(text.data(), 10, v);
    text.resize(std::strlen(text.c_str()));
    return text;
}

std::string Fixed2(mpz_srcptr v) {
    return Plain(v) + ".00";
}

// "0.00e0": three significant digits, rounded half away from zero on the fourth.
std::string Scientific(mpz_srcptr v) {
    return WithDigits(v, [v](std::string_view digits) {
        char mantissa[3];
        for (size_t i = 0; i < 3; ++i)
            mantissa[i] = i < digits.size() ? digits[i] : '0';
        size_t exponent = digits.size() - 1;
        if (digits.size() > 3 && digits[3] >= '5') {
            int i = 2;
            while (i >= 0 && mantissa[i] == '9')
                mantissa[i--] = '0';
            if (i < 0) {
                mantissa[0] = '1';
                ++exponent;
            } else {
                ++mantissa[i];
            }
        }
        char buffer[32];
        char* out = buffer;
        if (mpz_sgn(v) < 0)
            *out++ = '-';
        *out++ = mantissa[0];
        *out++ = '.';
        *out++ = mantissa[1];
        *out++ = mantissa[2];
        *out++ = 'e';
        out = std::to_chars(out, buffer + sizeof buffer, exponent).ptr;
        return std::string(buffer, out);
    });
}

}  // namespace

BigInt::BigInt(long long v) : value(static_cast<long>(v)) {}

BigInt::BigInt(unsigned long long v) : value(static_cast<unsigned long>(v)) {}

BigInt::BigInt(float v) : BigInt(static_cast<double>(v)) {}

BigInt::BigInt(double v) : value(std::isfinite(v) ? v : 0.0) {}

BigInt::operator double() const {
    return ToNearest<double>(Raw());
}

BigInt::operator float() const {
    return ToNearest<float>(Raw());
}

BigInt operator+(const BigInt& a, const BigInt& b) {
    BigInt result;
    mpz_add(result.Raw(), a.Raw(), b.Raw());
    return result;
}

BigInt operator-(const BigInt& a, const BigInt& b) {
    BigInt result;
    mpz_sub(result.Raw(), a.Raw(), b.Raw());
    return result;
}

BigInt operator*(const BigInt& a, const BigInt& b) {
    BigInt result;
    mpz_mul(result.Raw(), a.Raw(), b.Raw());
    return result;
}

BigInt operator/(const BigInt& a, const BigInt& b) {
    BigInt result;
    if (!b.IsZero())
        mpz_tdiv_q(result.Raw(), a.Raw(), b.Raw());
    return result;
}

BigInt BigInt::operator-() const {
    BigInt result;
    mpz_neg(result.Raw(), Raw());
    return result;
}

BigInt& BigInt::operator+=(const BigInt& other) {
    mpz_add(Raw(), Raw(), other.Raw());
    return *this;
}

BigInt& BigInt::operator-=(const BigInt& other) {
    mpz_sub(Raw(), Raw(), other.Raw());
    return *this;
}

BigInt& BigInt::operator*=(const BigInt& other) {
    mpz_mul(Raw(), Raw(), other.Raw());
    return *this;
}

BigInt& BigInt::operator/=(const BigInt& other) {
    if (other.IsZero())
        mpz_set_ui(Raw(), 0);
    else
        mpz_tdiv_q(Raw(), Raw(), other.Raw());
    return *this;
}

BigInt& BigInt::operator++() {
    mpz_add_ui(Raw(), Raw(), 1);
    return *this;
}

BigInt BigInt::operator++(int) {
    BigInt before = *this;
    ++*this;
    return before;
}

BigInt BigInt::Max(const BigInt& a, const BigInt& b) {
    return a < b ? b : a;
}

BigInt BigInt::Pow(const BigInt& value, int32_t exponent) {
    BigInt result;
    if (exponent >= 0)
        mpz_pow_ui(result.Raw(), value.Raw(), static_cast<unsigned long>(exponent));
    return result;
}

bool BigInt::TryParse(std::string_view text, BigInt& result) {
    size_t first = text.find_first_not_of(WHITE_SPACE);
    if (first == std::string_view::npos)
        return false;
    text = text.substr(first, text.find_last_not_of(WHITE_SPACE) - first + 1);
    bool negative = text.front() == '-';
    if (negative || text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit))
        return false;

    // GMP's own parser would also take blanks between digits, so it only sees checked digits.
    if (text.size() <= std::numeric_limits<unsigned long>::digits10) {
        unsigned long magnitude = 0;
        std::from_chars(text.data(), text.data() + text.size(), magnitude);
        mpz_set_ui(result.Raw(), magnitude);
    } else {
        mpz_set_str(result.Raw(), std::string(text).c_str(), 10);
    }
    if (negative)
        mpz_neg(result.Raw(), result.Raw());
    return true;
}

std::string BigInt::ToString() const {
    return Plain(Raw());
}

std::string BigInt::ToString(std::string_view format) const {
    if (format == "F2")
        return Fixed2(Raw());
    if (format == "0.00e0")
        return Scientific(Raw());
    return Plain(Raw());
}

std::ostream& operator<<(std::ostream& out, const BigInt& v) {
    return out << v.ToString();
}

namespace {

bool IsLarge(const BigInt& value) {
    return value >= 10000 || value <= -10000;
}

}  // namespace

std::string FormatLargeNumber(const BigInt& value) {
    return IsLarge(value) ? value.ToString("0.00e0") : value.ToString();
}

std::string FormatLargeNumberF2(const BigInt& value) {
    return IsLarge(value) ? value.ToString("0.00e0") : value.ToString("F2");
}
