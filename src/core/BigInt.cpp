#include "core/BigInt.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <ostream>
#include <utility>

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

// The largest power of ten a limb holds, and its digits: a number of a few limbs is written a chunk
// of nineteen digits at a time, each chunk as a plain 64-bit number.
constexpr mp_limb_t CHUNK = 10'000'000'000'000'000'000ULL;
constexpr int CHUNK_DIGITS = 19;
// The numbers written that way: up to the limbs a BigInt keeps in itself.
constexpr mp_size_t FEW_LIMBS = 6;

// At most this many characters, a sign and a terminating zero included.
size_t MostDigits(mpz_srcptr v) {
    mp_size_t size = mpz_size(v);
    return size <= FEW_LIMBS ? 20 * static_cast<size_t>(std::max<mp_size_t>(size, 1)) + 2
                             : mpz_sizeinbase(v, 10) + 2;
}

// "00" to "99", two digits taken at once.
constexpr std::array<char, 200> DIGIT_PAIRS = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// A chunk below CHUNK as exactly CHUNK_DIGITS digits, leading zeros included, from the right.
char* WriteChunk(char* at, mp_limb_t chunk) {
    static_assert(CHUNK_DIGITS % 2 == 1);
    char* end = at + CHUNK_DIGITS;
    char* digit = end;
    while (digit - at > 1) {
        const char* pair = &DIGIT_PAIRS[2 * (chunk % 100)];
        chunk /= 100;
        *--digit = pair[1];
        *--digit = pair[0];
    }
    *at = static_cast<char>('0' + chunk);
    return end;
}

// The plain decimal text at `at`, with room for MostDigits; answers its end.
char* WriteDecimal(mpz_srcptr v, char* at) {
    mp_size_t size = mpz_size(v);
    if (size > FEW_LIMBS) {
        mpz_get_str(at, 10, v);
        return at + std::strlen(at);
    }
    if (mpz_sgn(v) < 0)
        *at++ = '-';
    if (size <= 1)
        return std::to_chars(at, at + 20, mpz_getlimbn(v, 0)).ptr;
    mp_limb_t work[FEW_LIMBS];
    std::copy_n(mpz_limbs_read(v), size, work);
    mp_limb_t chunks[FEW_LIMBS + 1];
    int count = 0;
    while (size > 1 || (size == 1 && work[0] >= CHUNK)) {
        chunks[count++] = mpn_divrem_1(work, 0, work, size, CHUNK);
        while (size > 0 && work[size - 1] == 0)
            --size;
    }
    at = std::to_chars(at, at + 20, size == 0 ? 0 : work[0]).ptr;
    while (count > 0)
        at = WriteChunk(at, chunks[--count]);
    return at;
}

// Written on the stack first, so that the string is made once at its length; a buffer only as large
// as a one-limb number needs keeps the commonest numbers quickest.
template <size_t ROOM>
std::string PlainOnStack(mpz_srcptr v, std::string_view suffix) {
    char buffer[ROOM];
    char* end = std::copy(suffix.begin(), suffix.end(), WriteDecimal(v, buffer));
    return std::string(buffer, end);
}

// The decimal text of v and then `suffix`, in one string.
std::string Plain(mpz_srcptr v, std::string_view suffix) {
    constexpr size_t MOST_SUFFIX = 4;
    if (mpz_size(v) <= 1 && suffix.size() <= MOST_SUFFIX) {
        return PlainOnStack<22 + MOST_SUFFIX>(v, suffix);
    }
    if (mpz_size(v) <= FEW_LIMBS && suffix.size() <= MOST_SUFFIX) {
        return PlainOnStack<20 * FEW_LIMBS + 2 + MOST_SUFFIX>(v, suffix);
    }
    std::string text(MostDigits(v), '\0');
    text.resize(static_cast<size_t>(WriteDecimal(v, text.data()) - text.data()));
    return text.append(suffix);
}

// The three significant digits shown by "0.00e0", 100 to 999 (0 for zero), and the power of ten of
// the first one.
struct Leading {
    unsigned digits;
    long exponent;
};

// Three digits rounded up to 1000 are 1.00 of the next power of ten: 9995 shows as 1.00e4.
Leading Carry(unsigned digits, long exponent) {
    return digits == 1000 ? Leading{100, exponent + 1} : Leading{digits, exponent};
}

// From the first four digits of a number with exponent + 1 digits: half away from zero on the fourth.
Leading RoundFour(unsigned firstFour, long exponent) {
    return Carry((firstFour + 5) / 10, exponent);
}

// 10^0 to 10^19, every power of ten a limb holds.
constexpr auto POWERS_OF_TEN = [] {
    std::array<uint64_t, 20> powers{1};
    for (size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

Leading LeadingOfLimb(uint64_t magnitude) {
    int digits = 1;
    while (digits < static_cast<int>(POWERS_OF_TEN.size()) && magnitude >= POWERS_OF_TEN[digits])
        ++digits;
    if (digits <= 3)
        return {static_cast<unsigned>(magnitude * POWERS_OF_TEN[3 - digits]), digits - 1};
    return RoundFour(static_cast<unsigned>(magnitude / POWERS_OF_TEN[digits - 4]), digits - 1);
}

// Exact, through GMP: the first four digits are one division by a power of ten away.
Leading LeadingByDivision(mpz_srcptr v) {
    long digits = static_cast<long>(mpz_sizeinbase(v, 10));  // exact or one too many
    mpz_class magnitude, power;
    mpz_abs(magnitude.get_mpz_t(), v);
    mpz_ui_pow_ui(power.get_mpz_t(), 10, digits - 1);
    if (magnitude < power)
        --digits;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, digits - 4);
    magnitude /= power;
    return RoundFour(static_cast<unsigned>(magnitude.get_ui()), digits - 1);
}

// The limbs of |v|, least significant first.
const mp_limb_t* Limbs(mpz_srcptr v) {
    return v->_mp_d;
}

// 2^exponent, exact for the exponents of normal doubles.
double TwoTo(long exponent) {
    return std::bit_cast<double>(static_cast<uint64_t>(exponent + 1023) << 52);
}

// 10^-k as inverse * 2^-exponent, to 2^-51 relative: 10^k = mantissa * 2^exponent with the mantissa
// in [0.5, 1) as mpz_get_d_2exp truncates it, and inverse = 1 / mantissa.
struct InversePowerOfTen {
    unsigned long k;
    double inverse;  // 0 while the slot is empty
    long exponent;
};

// The battle shows numbers of a handful of sizes at a time, so a few slots keep their powers.
const InversePowerOfTen& InverseTenTo(unsigned long k) {
    thread_local InversePowerOfTen cache[256];
    InversePowerOfTen& slot = cache[k % std::size(cache)];
    if (slot.inverse == 0 || slot.k != k) {
        mpz_class power;
        mpz_ui_pow_ui(power.get_mpz_t(), 10, k);
        slot.k = k;
        slot.inverse = 1 / mpz_get_d_2exp(&slot.exponent, power.get_mpz_t());
    }
    return slot;
}

// For |v| >= 2^64, from its first 64 bits and a cached power of ten: y = |v| / 10^(exponent - 2)
// scaled into [100, 1000) comes out within a few parts in 10^15, so rounding y + 0.5 down is exact
// unless it lies nearer a whole number than MARGIN, which leaves room to spare. The exponent starts
// as a guess from the bit length, never above the true one and at times below, and y corrects it.
// Where the guess is ambiguous, next to a power of ten, either side gives the same text: 999.99...e(k-1)
// rounds up to the 1.00ek that 100.00...ek rounds down to.
std::optional<Leading> EstimateLeading(mpz_srcptr v) {
    constexpr double MARGIN = 1e-9;
    constexpr double LOG10_2_BELOW = 0.301029995663;  // 1e-12 short, far more than any rounding
    mp_size_t size = mpz_size(v);
    mp_limb_t high = Limbs(v)[size - 1], next = Limbs(v)[size - 2];
    int zeros = std::countl_zero(high);
    uint64_t first64 = zeros == 0 ? high : high << zeros | next >> (GMP_NUMB_BITS - zeros);
    long bits = static_cast<long>(size) * GMP_NUMB_BITS - zeros;  // |v| = first64 * 2^(bits - 64) + rest
    long exponent = static_cast<long>(static_cast<double>(bits - 1) * LOG10_2_BELOW);
    const InversePowerOfTen& power = InverseTenTo(exponent - 2);
    double y = static_cast<double>(first64) * power.inverse * TwoTo(bits - 64 - power.exponent);
    for (; y >= 1000; ++exponent)
        y *= 0.1;
    double z = y + 0.5;
    unsigned whole = static_cast<unsigned>(z);  // z is positive: rounds down
    if (z - whole < MARGIN || whole + 1 - z < MARGIN)
        return std::nullopt;
    return Carry(whole, exponent);
}

Leading LeadingOf(mpz_srcptr v) {
    if (mpz_size(v) <= 1)
        return LeadingOfLimb(mpz_getlimbn(v, 0));
    if (std::optional<Leading> estimate = EstimateLeading(v))
        return *estimate;
    return LeadingByDivision(v);
}

// "0.00e0": three significant digits, rounded half away from zero on the fourth.
std::string Scientific(mpz_srcptr v) {
    Leading leading = LeadingOf(v);
    char buffer[32];
    char* out = buffer;
    if (mpz_sgn(v) < 0)
        *out++ = '-';
    *out++ = static_cast<char>('0' + leading.digits / 100);
    *out++ = '.';
    *out++ = static_cast<char>('0' + leading.digits / 10 % 10);
    *out++ = static_cast<char>('0' + leading.digits % 10);
    *out++ = 'e';
    out = std::to_chars(out, buffer + sizeof buffer, leading.exponent).ptr;
    return std::string(buffer, out);
}

}  // namespace

BigInt::BigInt(float v) : BigInt(static_cast<double>(v)) {}

BigInt::BigInt(double v) : BigInt() {
    if (!std::isfinite(v))
        return;
    if (std::fabs(v) < 0x1p64)
        *this = BigInt(static_cast<unsigned long>(std::fabs(v)), v < 0);
    else
        mpz_set_d(Owned(), v);
}

BigInt::BigInt(BigInt&& other) noexcept {
    TakeFrom(other);
}

BigInt& BigInt::Assign(const BigInt& other) {
    if (this == &other)
        return *this;
    // The common case, both small: the limbs copied in place, nothing to free or to trim.
    if (IsLocal() && other.IsLocal()) {
        CopyLocalLimbs(other);
        return *this;
    }
    if (!IsLocal() && mpz_size(other.Raw()) > LOCAL_LIMBS) {
        mpz_set(Owned(), other.Raw());  // reuses the limbs already allocated
        return *this;
    }
    Release();
    CopyFrom(other);
    return *this;
}

BigInt& BigInt::AssignMoved(BigInt&& other) noexcept {
    if (this == &other) {
        return *this;
    }
    if (IsLocal() && other.IsLocal()) {
        CopyLocalLimbs(other);
        return *this;
    }
    Release();
    TakeFrom(other);
    return *this;
}

// A game's numbers are nearly all of one limb: that one is copied without a call.
void BigInt::CopyLocalLimbs(const BigInt& other) {
    mp_size_t size = mpz_size(other.Raw());
    if (size == 1) {
        local[0] = other.local[0];
    } else {
        std::copy_n(other.local, size, local);
    }
    PointAtLocal(other.Raw()->_mp_size);
}

void BigInt::CopyFrom(const BigInt& other) {
    if (other.IsLocal()) {
        CopyLocalLimbs(other);
        return;
    }
    mp_size_t size = mpz_size(other.Raw());
    if (size > LOCAL_LIMBS) {
        mpz_init_set(value.get_mpz_t(), other.Raw());
        return;
    }
    std::copy_n(Limbs(other.Raw()), size, local);
    SetLocal(size, other.Sign() < 0);
}

void BigInt::TakeFrom(BigInt& other) {
    if (other.IsLocal()) {
        CopyFrom(other);
        return;
    }
    *value.get_mpz_t() = *other.Raw();  // GMP's limbs change hands
    other.PointAtLocal(0);
}

void BigInt::SetLocal(mp_size_t size, bool negative) {
    while (size > 0 && local[size - 1] == 0)
        --size;
    PointAtLocal(static_cast<int>(negative ? -size : size));
}

mpz_ptr BigInt::Owned() {
    if (IsLocal()) {
        mpz_t owned;
        mpz_init(owned);
        if (!IsZero())  // as every new result is: GMP allocates once, for the result itself
            mpz_set(owned, Raw());
        *value.get_mpz_t() = *owned;
    }
    return value.get_mpz_t();
}

BigInt::operator double() const {
    return ToNearest<double>(Raw());
}

BigInt::operator float() const {
    return ToNearest<float>(Raw());
}

void BigInt::Add(const BigInt& a, const BigInt& b, bool subtract) {
    if (IsLocal() && OneLimbAtMost(a) && OneLimbAtMost(b))
        AddOneLimb(a, b, subtract);
    else if (IsLocal() && std::max(mpz_size(a.Raw()), mpz_size(b.Raw())) < LOCAL_LIMBS)
        AddLocal(a, b, subtract);
    else if (subtract)
        mpz_sub(Owned(), a.Raw(), b.Raw());
    else
        mpz_add(Owned(), a.Raw(), b.Raw());
}

// The battle's sums: a limb at most each, worked out in registers.
void BigInt::AddOneLimb(const BigInt& a, const BigInt& b, bool subtract) {
    int aSize = a.Raw()->_mp_size, bSize = b.Raw()->_mp_size;
    mp_limb_t x = aSize == 0 ? 0 : Limbs(a.Raw())[0], y = bSize == 0 ? 0 : Limbs(b.Raw())[0];
    bool xNegative = aSize < 0, yNegative = (bSize < 0) != subtract;
    // Zero takes the other's sign, so that only two signs meet.
    if (bSize == 0)
        yNegative = xNegative;
    else if (aSize == 0)
        xNegative = yNegative;
    bool negative = xNegative;
    int size = 1;
    if (xNegative == yNegative) {
        bool carry = __builtin_add_overflow(x, y, &local[0]);
        local[1] = 1;
        size = carry ? 2 : local[0] != 0;
    } else if (x >= y) {
        local[0] = x - y;
        size = local[0] != 0;
    } else {
        local[0] = y - x;
        negative = yNegative;
    }
    PointAtLocal(negative ? -size : size);
}

void BigInt::AddLocal(const BigInt& a, const BigInt& b, bool subtract) {
    mpz_srcptr x = a.Raw(), y = b.Raw();
    bool xNegative = x->_mp_size < 0, yNegative = (y->_mp_size < 0) != subtract;
    mp_size_t xSize = mpz_size(x), ySize = mpz_size(y);
    // The larger magnitude first: it gives the sign when the two are subtracted.
    if (xSize < ySize || (xSize == ySize && mpn_cmp(Limbs(x), Limbs(y), xSize) < 0)) {
        std::swap(x, y);
        std::swap(xNegative, yNegative);
        std::swap(xSize, ySize);
    }
    const mp_limb_t* xLimbs = Limbs(x);
    const mp_limb_t* yLimbs = Limbs(y);
    bool same = xNegative == yNegative;
    if (xSize <= 1) {  // the early game: a limb at most each, no call into GMP
        mp_limb_t larger = xSize == 0 ? 0 : xLimbs[0], smaller = ySize == 0 ? 0 : yLimbs[0];
        if (same) {
            local[1] = __builtin_add_overflow(larger, smaller, &local[0]);
        } else {
            local[0] = larger - smaller;
            local[1] = 0;
        }
    } else if (same) {
        local[xSize] = mpn_add(local, xLimbs, xSize, yLimbs, ySize);
    } else {
        mpn_sub(local, xLimbs, xSize, yLimbs, ySize);
        local[xSize] = 0;
    }
    SetLocal(xSize + 1, xNegative);
}

void BigInt::MultiplyLocal(const BigInt& a, const BigInt& b) {
    mpz_srcptr x = a.Raw(), y = b.Raw();
    if (mpz_size(x) < mpz_size(y))
        std::swap(x, y);
    mp_size_t xSize = mpz_size(x), ySize = mpz_size(y);
    if (ySize == 0) {
        PointAtLocal(0);
        return;
    }
    if (xSize == 1) {
        unsigned __int128 product = static_cast<unsigned __int128>(Limbs(x)[0]) * Limbs(y)[0];
        local[0] = static_cast<mp_limb_t>(product);
        local[1] = static_cast<mp_limb_t>(product >> GMP_NUMB_BITS);
    } else {
        mpn_mul(local, Limbs(x), xSize, Limbs(y), ySize);
    }
    SetLocal(xSize + ySize, (x->_mp_size < 0) != (y->_mp_size < 0));
}

void BigInt::DivideLocal(const BigInt& a, const BigInt& b) {
    mpz_srcptr x = a.Raw(), y = b.Raw();
    mp_size_t xSize = mpz_size(x), ySize = mpz_size(y);
    if (xSize < ySize) {
        PointAtLocal(0);
        return;
    }
    if (xSize == 1) {
        local[0] = Limbs(x)[0] / Limbs(y)[0];
    } else {
        mp_limb_t remainder[LOCAL_LIMBS];
        mpn_tdiv_qr(local, remainder, 0, Limbs(x), xSize, Limbs(y), ySize);
    }
    SetLocal(xSize - ySize + 1, (x->_mp_size < 0) != (y->_mp_size < 0));
}

BigInt operator+(const BigInt& a, const BigInt& b) {
    BigInt result;
    result.Add(a, b, false);
    return result;
}

BigInt operator-(const BigInt& a, const BigInt& b) {
    BigInt result;
    result.Add(a, b, true);
    return result;
}

BigInt operator*(const BigInt& a, const BigInt& b) {
    BigInt result;
    if (mpz_size(a.Raw()) + mpz_size(b.Raw()) <= BigInt::LOCAL_LIMBS)
        result.MultiplyLocal(a, b);
    else
        mpz_mul(result.Owned(), a.Raw(), b.Raw());
    return result;
}

BigInt operator/(const BigInt& a, const BigInt& b) {
    BigInt result;
    if (b.IsZero())
        return result;
    if (mpz_size(a.Raw()) <= BigInt::LOCAL_LIMBS)
        result.DivideLocal(a, b);
    else
        mpz_tdiv_q(result.Owned(), a.Raw(), b.Raw());
    return result;
}

BigInt BigInt::operator-() const {
    BigInt result = *this;
    result.Negate();
    return result;
}

BigInt& BigInt::operator+=(const BigInt& other) {
    Add(*this, other, false);
    return *this;
}

BigInt& BigInt::operator-=(const BigInt& other) {
    Add(*this, other, true);
    return *this;
}

BigInt& BigInt::operator*=(const BigInt& other) {
    return *this = *this * other;
}

BigInt& BigInt::operator/=(const BigInt& other) {
    return *this = *this / other;
}

BigInt& BigInt::operator++() {
    return *this += 1;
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
        mpz_pow_ui(result.Owned(), value.Raw(), static_cast<unsigned long>(exponent));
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
        result = BigInt(magnitude, negative);
        return true;
    }
    BigInt parsed;
    mpz_set_str(parsed.Owned(), std::string(text).c_str(), 10);
    if (negative)
        parsed.Negate();
    result = std::move(parsed);
    return true;
}

std::string BigInt::ToString() const {
    return Plain(Raw(), "");
}

size_t BigInt::MostDigits() const {
    return ::MostDigits(Raw());
}

char* BigInt::WriteDecimal(char* at) const {
    return ::WriteDecimal(Raw(), at);
}

std::string BigInt::ToString(std::string_view format) const {
    if (format == "F2")
        return Plain(Raw(), ".00");  // an integer has no other decimals
    if (format == "0.00e0")
        return Scientific(Raw());
    return Plain(Raw(), "");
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
