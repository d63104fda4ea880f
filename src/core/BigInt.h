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
#include <utility>

class BigInt {
public:
    // Construction: implicit from every integer type, explicit from floating point.
    BigInt() { PointAtLocal(0); }
    BigInt(int v) : BigInt(static_cast<long>(v)) {}
    BigInt(long v) : BigInt(Magnitude(v), v < 0) {}
    BigInt(long long v) : BigInt(static_cast<long>(v)) {}
    BigInt(unsigned v) : BigInt(static_cast<unsigned long>(v)) {}
    BigInt(unsigned long v) : BigInt(v, false) {}
    BigInt(unsigned long long v) : BigInt(static_cast<unsigned long>(v)) {}
    // Truncates toward zero. NaN and both infinities give 0 (GMP itself would abort the game).
    explicit BigInt(float v);
    explicit BigInt(double v);

    // Copies and moves of numbers up to LOCAL_LIMBS limbs never touch the heap; those of one limb,
    // nearly all of a game's, make no call at all.
    BigInt(const BigInt& other) {
        if (other.IsLocal() && OneLimbAtMost(other)) {
            local[0] = other.local[0];
            PointAtLocal(other.Raw()->_mp_size);
        } else {
            CopyFrom(other);
        }
    }
    BigInt(BigInt&& other) noexcept;
    BigInt& operator=(const BigInt& other) {
        if (IsLocal() && other.IsLocal() && OneLimbAtMost(other)) {
            CopyOneLimb(other);
            return *this;
        }
        return Assign(other);
    }
    BigInt& operator=(BigInt&& other) noexcept {
        if (IsLocal() && other.IsLocal() && OneLimbAtMost(other)) {
            CopyOneLimb(other);
            return *this;
        }
        return AssignMoved(std::move(other));
    }
    ~BigInt() { Release(); }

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
    friend bool operator==(const BigInt& a, const BigInt& b) {
        if (a.Raw()->_mp_size != b.Raw()->_mp_size) {
            return false;
        }
        return OneLimbAtMost(a) ? a.Raw()->_mp_size == 0 || a.Raw()->_mp_d[0] == b.Raw()->_mp_d[0]
                                : mpz_cmp(a.Raw(), b.Raw()) == 0;
    }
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
    // The plain decimal text written in place (a document's writer): at most MostDigits() characters,
    // a terminating zero included, at `at`; WriteDecimal answers where the text ends.
    size_t MostDigits() const;
    char* WriteDecimal(char* at) const;

    int Sign() const { return mpz_sgn(Raw()); }
    bool IsZero() const { return Sign() == 0; }
    // For code that needs GMP directly, to read only: a small number's mpz reads limbs kept inside
    // this BigInt, valid while it lives unchanged.
    const mpz_class& Value() const { return value; }

    friend std::ostream& operator<<(std::ostream& out, const BigInt& v);

private:
    // Numbers of up to six limbs (115 decimal digits, so the product of two late-game numbers of 40
    // digits, three limbs each, still fits) keep their limbs in `local`, and `value` reads them in
    // place, set up as mpz_roinit_n would (_mp_alloc 0). GMP reads such an mpz but must never write
    // to it, so GMP only ever writes through Owned(). Longer numbers live on GMP's heap as usual.
    static constexpr mp_size_t LOCAL_LIMBS = 6;

    BigInt(unsigned long magnitude, bool negative) {
        local[0] = magnitude;
        int size = magnitude != 0;
        PointAtLocal(negative ? -size : size);
    }
    static unsigned long Magnitude(long v) {
        return v < 0 ? 0 - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
    }

    mpz_srcptr Raw() const { return value.get_mpz_t(); }
    bool IsLocal() const { return Raw()->_mp_d == local; }
    static bool OneLimbAtMost(const BigInt& v) {
        int size = v.Raw()->_mp_size;
        return size >= -1 && size <= 1;
    }
    // From a local `other` of one limb at most into a local *this.
    void CopyOneLimb(const BigInt& other) {
        local[0] = other.local[0];
        value.get_mpz_t()->_mp_size = other.Raw()->_mp_size;
    }
    BigInt& Assign(const BigInt& other);
    BigInt& AssignMoved(BigInt&& other) noexcept;
    void PointAtLocal(int signedSize) {
        mpz_ptr z = value.get_mpz_t();
        z->_mp_alloc = 0;
        z->_mp_size = signedSize;
        z->_mp_d = local;
    }
    // Takes the first `size` limbs of `local` less high zero limbs as the magnitude.
    void SetLocal(mp_size_t size, bool negative);
    // The value in an mpz of GMP's own, moved there from `local` if need be, for GMP to write.
    mpz_ptr Owned();
    // Frees GMP's limbs, if any. Leaves the value unusable until it is set again.
    void Release() {
        if (!IsLocal())
            mpz_clear(value.get_mpz_t());
    }
    // Into a *this that holds nothing (new or released).
    void CopyFrom(const BigInt& other);
    // From a local `other` into `local`, whatever *this held there.
    void CopyLocalLimbs(const BigInt& other);
    void TakeFrom(BigInt& other);
    // All that mpz_neg does in place, and also right on local limbs.
    void Negate() {
        mpz_ptr z = value.get_mpz_t();
        z->_mp_size = -z->_mp_size;
    }

    // *this = a + b or a - b; *this may be a or b. A local *this stays local whenever the sum fits.
    void Add(const BigInt& a, const BigInt& b, bool subtract);
    // Into `local`, for results known to fit: AddLocal may write over a or b, the other two need a
    // fresh *this.
    void AddLocal(const BigInt& a, const BigInt& b, bool subtract);
    void AddOneLimb(const BigInt& a, const BigInt& b, bool subtract);
    void MultiplyLocal(const BigInt& a, const BigInt& b);
    void DivideLocal(const BigInt& a, const BigInt& b);

    template <std::integral T>
    int CompareTo(T b) const {
        static_assert(sizeof(T) <= sizeof(long), "GMP compares with long at most");
        if constexpr (std::is_signed_v<T>)
            return mpz_cmp_si(Raw(), static_cast<long>(b));
        else
            return mpz_cmp_ui(Raw(), static_cast<unsigned long>(b));
    }

private:
    // In a union so that neither mpz_init nor mpz_clear runs for numbers that never leave `local`.
    union {
        mpz_class value;
    };
    mp_limb_t local[LOCAL_LIMBS];
};

// The one rule for showing big numbers: from 10000 up and from -10000 down in scientific "0.00e0",
// below that plain decimal (status display) or "F2" (item detail).
std::string FormatLargeNumber(const BigInt& value);
std::string FormatLargeNumberF2(const BigInt& value);
