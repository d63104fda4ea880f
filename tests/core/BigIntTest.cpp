/*
 * Holds BigInt to exact results in construction, conversion, arithmetic, comparison, parsing and
 * text. Tables of chosen edge cases come first; after them, numbers from RandomNumbers and around
 * size boundaries go through both BigInt and GMP's mpz_class, which is the reference. They enter
 * BigInt as decimal text through FromGmp and come back through Value(), so those tests also depend
 * on TryParse. ScientificFromDigits and NearestDouble reach the expected text and double by a
 * slower route that uses no BigInt.
 */
#include "core/BigInt.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// A rejected text fails the running test without stopping it, and the caller then goes on with
// zero, because TryParse leaves the fresh value untouched.
BigInt Big(std::string_view text) {
    BigInt value;
    EXPECT_TRUE(BigInt::TryParse(text, value)) << text;
    return value;
}

BigInt TwoTo(int exponent) {
    return BigInt::Pow(2, exponent);
}

BigInt FromGmp(const mpz_class& v) {
    return Big(v.get_str());
}

// The power comes from GMP, so expectations built on it do not depend on BigInt::Pow.
mpz_class TenToGmp(unsigned long exponent) {
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, exponent);
    return power;
}

// Random numbers of both signs around every edge the arithmetic cares about: zero, one limb, 2^64,
// six limbs (the most kept without GMP's heap) and a little past it.
class RandomNumbers {
public:
    // Picks a size of 0 to 8 limbs of 64 bits and then a shape. Pick(0, 3) sends both 2 and 3 to
    // the default case, so about half of the numbers are random bits. Size 0 is useful too: the
    // first shape then gives 0, and the second gives 0, 1 or 2. The sign is drawn last, so both
    // signs get the same shapes.
    mpz_class Next() {
        int limbs = Pick(0, 8);
        mpz_class v;
        switch (Pick(0, 3)) {
            case 0:  // all bits set: the largest number of that many limbs
                v = (mpz_class(1) << (64 * limbs)) - 1;
                break;
            case 1:  // a power of two, or one next to it
                v = (mpz_class(1) << Pick(0, 64 * limbs)) + Pick(-1, 1);
                break;
            default:
                for (int i = 0; i < limbs; ++i)
                    v = (v << 64) + mpz_class(std::to_string(engine()));
                // Cutting off up to 63 bits gives lengths between whole limbs; without it, nearly
                // every random number would fill its top limb.
                v >>= Pick(0, 63);
                break;
        }
        return Pick(0, 1) ? -v : v;
    }

    // Both ends are included, so Pick(0, 1) is a coin toss and Pick(-1, 1) has three outcomes.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine); }
    uint64_t Bits() { return engine(); }

private:
    // The fixed seed gives each test the same numbers on every run with the same standard library.
    std::mt19937_64 engine{20240611};
};

// The scientific text straight from the decimal digits: keep three, round half away from zero on the
// fourth, carry into the exponent when 9.99 rounds up.
std::string ScientificFromDigits(const mpz_class& v) {
    std::string digits = mpz_class(abs(v)).get_str();
    // The zeros fill up numbers of one or two digits: 7 becomes 700 and reads 7.00e0, and 42
    // becomes 420 and reads 4.20e1.
    std::string mantissa = (digits + "00").substr(0, 3);
    size_t exponent = digits.size() - 1;
    // The fourth digit decides alone, because a 5 there means half or more whatever follows. 12349
    // has a 4 and stays 1.23e4; 12350 has a 5 and becomes 1.24e4.
    if (digits.size() > 3 && digits[3] >= '5') {
        int i = 2;
        // Carries through trailing nines. For 99950 the mantissa 999 turns into 000 and i runs
        // down to -1, so it becomes 100 and the exponent grows to 5, giving 1.00e5. For 12960 the
        // carry stops at the 2, and 129 becomes 130.
        for (; i >= 0 && mantissa[i] == '9'; --i)
            mantissa[i] = '0';
        if (i < 0) {
            mantissa[0] = '1';
            ++exponent;
        } else {
            ++mantissa[i];
        }
    }
    std::string text = v < 0 ? "-" : "";
    // The two kinds of append differ: append(1, c) adds one character, while append(mantissa, 1)
    // adds the string from index 1 on, which is the two decimals.
    text.append(1, mantissa[0]).append(".").append(mantissa, 1).append("e").append(std::to_string(exponent));
    return text;
}

// The double nearest to v (|v| < 2^1000), ties to even, chosen by exact comparison between the two
// doubles around v.
double NearestDouble(const mpz_class& v) {
    // The sign is put back at the end, so cutting off always rounds down here, and the answer is
    // either the double below or the next one up.
    mpz_class magnitude = abs(v);
    double below = mpz_get_d(magnitude.get_mpz_t());  // truncates
    double above = std::nextafter(below, INFINITY);
    double nearest = below;
    if (mpz_class(below) != magnitude) {
        // Comparing twice the magnitude with the sum of both neighbours finds the midpoint without
        // a fraction. For 2^53 + 1 the neighbours are 2^53 and 2^53 + 2, both sides come to 2^54 +
        // 2, and the tie goes to the even neighbour below.
        mpz_class twice = 2 * magnitude, sum = mpz_class(below) + mpz_class(above);
        int exponent;
        // frexp gives a fraction from 0.5 up to 1, and multiplying it by 2^53 turns it into the
        // whole 53-bit significand, whose lowest bit tells odd from even.
        bool belowIsOdd = static_cast<uint64_t>(std::frexp(below, &exponent) * 0x1p53) & 1;
        if (twice > sum || (twice == sum && belowIsOdd))
            nearest = above;
    }
    return v < 0 ? -nearest : nearest;
}

TEST(BigIntTest, BuiltFromIntegers) {
    struct Case {
        BigInt value;
        const char* text;
    };
    // The rows for long and unsigned long expect a 64-bit long, as on 64-bit Linux.
    const Case cases[] = {
        {BigInt(), "0"},
        {0, "0"},
        {-1, "-1"},
        {std::numeric_limits<int32_t>::min(), "-2147483648"},
        {std::numeric_limits<int32_t>::max(), "2147483647"},
        {std::numeric_limits<uint32_t>::max(), "4294967295"},
        {std::numeric_limits<long>::min(), "-9223372036854775808"},
        {std::numeric_limits<long long>::min(), "-9223372036854775808"},
        {std::numeric_limits<long long>::max(), "9223372036854775807"},
        {std::numeric_limits<unsigned long>::max(), "18446744073709551615"},
        {std::numeric_limits<unsigned long long>::max(), "18446744073709551615"},
        {int64_t{-5000000000}, "-5000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.ToString(), c.text);
}

TEST(BigIntTest, BuiltFromFloatingPointTruncatesTowardZero) {
    struct Case {
        double value;
        const char* text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The literal ending in 993 has no double of its own and has already become the value ending
    // in 992 before BigInt sees it, so that row shows no rounding by BigInt.
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {0.5, "0"},
        {-0.5, "0"},
        {2.9, "2"},
        {-2.9, "-2"},
        {1e20, "100000000000000000000"},
        {-9007199254740993.0, "-9007199254740992"},
        // GMP would abort on these; the game gets 0 instead.
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {inf, "0"},
        {-inf, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BigInt(c.value).ToString(), c.text) << c.value;

    const float infF = std::numeric_limits<float>::infinity();
    // 1e30f is the float nearest to 10^30, and BigInt has to give that float's exact value with
    // all its digits, not a one followed by zeros.
    const struct {
        float value;
        const char* text;
    } floatCases[] = {
        {3.99f, "3"},
        {-3.99f, "-3"},
        {1e30f, "1000000015047466219876688855040"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
        {infF, "0"},
        {-infF, "0"},
    };
    for (const auto& c : floatCases)
        EXPECT_EQ(BigInt(c.value).ToString(), c.text) << c.value;
    EXPECT_EQ(static_cast<double>(BigInt(DBL_MAX)), DBL_MAX);
}

TEST(BigIntTest, ConvertsToNearestDouble) {
    const double inf = std::numeric_limits<double>::infinity();
    // The largest doubles lie 2^971 apart, so 2^970 is half a step above DBL_MAX. One less than
    // that still rounds back to DBL_MAX; exactly half is a tie, and as DBL_MAX has an odd
    // significand it goes up to infinity.
    const BigInt halfUlpAtMax = TwoTo(970);
    struct Case {
        BigInt value;
        double expected;
    };
    const Case cases[] = {
        {0, 0.0},
        {-12345, -12345.0},
        {TwoTo(53), 9007199254740992.0},
        {TwoTo(53) + 1, 9007199254740992.0},   // tie, stays even
        {TwoTo(53) + 3, 9007199254740996.0},   // tie, rounds to even upward
        {TwoTo(54) + 2, 18014398509481984.0},  // tie
        {TwoTo(54) + 3, 18014398509481988.0},  // above the tie
        {-(TwoTo(53) + 3), -9007199254740996.0},
        {TwoTo(64) - 1, 18446744073709551616.0},  // mpz_get_d alone would truncate this one
        {Big("123456789012345678901234567890"), 123456789012345678901234567890.0},
        {BigInt(DBL_MAX), DBL_MAX},
        {BigInt(DBL_MAX) + halfUlpAtMax - 1, DBL_MAX},
        {BigInt(DBL_MAX) + halfUlpAtMax, inf},  // tie at the top goes to infinity
        {TwoTo(1024) - 1, inf},
        {TwoTo(1024), inf},
        {-TwoTo(1024), -inf},
        {BigInt::Pow(10, 400), inf},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<double>(c.value), c.expected) << c.value;
}

TEST(BigIntTest, ConvertsToNearestFloat) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        BigInt value;
        float expected;
    };
    // Above 2^24 floats are 2 apart: 16777217 is a tie and goes down to 16777216, while 16777219
    // is a tie and goes up to 16777220. At the top the step is 2^104, so adding 2^103 to FLT_MAX
    // is again a tie that ends at infinity.
    const Case cases[] = {
        {0, 0.0f},
        {-7, -7.0f},
        {TwoTo(24) + 1, 16777216.0f},
        {TwoTo(24) + 3, 16777220.0f},
        {-(TwoTo(24) + 3), -16777220.0f},
        // Rounding through double first would land on the float tie and go down to 2^80.
        {TwoTo(80) + TwoTo(56) + 1, std::ldexp(1.0f, 80) + std::ldexp(1.0f, 57)},
        {BigInt(FLT_MAX), FLT_MAX},
        {BigInt(FLT_MAX) + TwoTo(103), inf},
        {TwoTo(128), inf},
        {-TwoTo(128), -inf},
        {BigInt::Pow(10, 400), inf},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<float>(c.value), c.expected) << c.value;
}

TEST(BigIntTest, Arithmetic) {
    struct Case {
        const char* a;
        char op;
        const char* b;
        const char* expected;
    };
    // Division cuts towards zero for every mix of signs, so -7 / 2 is -3 and not -4.
    const Case cases[] = {
        {"2", '+', "3", "5"},
        {"-2", '+', "3", "1"},
        {"99999999999999999999", '+', "1", "100000000000000000000"},
        {"2", '-', "3", "-1"},
        {"-100000000000000000000", '-', "-1", "-99999999999999999999"},
        {"6", '*', "-7", "-42"},
        {"123456789012345678901234567890", '*', "1000000000000",
         "123456789012345678901234567890000000000000"},
        {"7", '/', "2", "3"},
        {"-7", '/', "2", "-3"},
        {"7", '/', "-2", "-3"},
        {"-7", '/', "-2", "3"},
        {"1", '/', "3", "0"},
        {"100000000000000000000", '/', "7", "14285714285714285714"},
        {"7", '/', "0", "0"},  // defined as 0, never a crash
        {"0", '/', "0", "0"},
    };
    for (const Case& c : cases) {
        BigInt a = Big(c.a), b = Big(c.b), result, compound = a;
        switch (c.op) {
            case '+':
                result = a + b;
                compound += b;
                break;
            case '-':
                result = a - b;
                compound -= b;
                break;
            case '*':
                result = a * b;
                compound *= b;
                break;
            case '/':
                result = a / b;
                compound /= b;
                break;
        }
        EXPECT_EQ(result.ToString(), c.expected) << c.a << ' ' << c.op << ' ' << c.b;
        EXPECT_EQ(compound.ToString(), c.expected) << c.a << ' ' << c.op << "= " << c.b;
    }
}

TEST(BigIntTest, ArithmeticWithPlainIntegers) {
    // The steps run 125, 120, 360 and then 360 / 7 = 51 with the remainder dropped, each with a
    // different plain integer type or sign.
    BigInt gold = 100;
    gold += 25;
    gold -= 5u;
    gold *= int64_t{3};
    gold /= 7;
    EXPECT_EQ(gold, 51);
    EXPECT_EQ(10 - gold, -41);
    EXPECT_EQ(2 * gold, 102);
    EXPECT_EQ(gold + std::numeric_limits<unsigned long long>::max(), Big("18446744073709551666"));
    EXPECT_EQ(-gold, -51);
    EXPECT_EQ(-BigInt(), 0);
}

TEST(BigIntTest, Increment) {
    BigInt level = 9;
    EXPECT_EQ(++level, 10);
    EXPECT_EQ(level++, 10);
    EXPECT_EQ(level, 11);
    BigInt minusOne = -1;
    ++minusOne;
    EXPECT_TRUE(minusOne.IsZero());
    // The largest 64-bit value has all bits set, so adding one carries out of the first limb and
    // needs a second.
    BigInt top = std::numeric_limits<unsigned long long>::max();
    ++top;
    EXPECT_EQ(top, TwoTo(64));
}

TEST(BigIntTest, ComparesWithBigIntsAndPlainIntegers) {
    const BigInt five = 5;
    const BigInt huge = Big("100000000000000000000");
    EXPECT_TRUE(five == 5);
    EXPECT_TRUE(5 == five);
    EXPECT_TRUE(five != 6);
    EXPECT_TRUE(five < 6);
    EXPECT_TRUE(five <= 5);
    EXPECT_TRUE(five > 4LL);
    EXPECT_TRUE(five >= 5u);
    EXPECT_TRUE(4 < five);
    EXPECT_TRUE(6ull > five);
    EXPECT_TRUE(BigInt(-1) < 0u);  // compared as numbers, not converted to unsigned
    EXPECT_TRUE(huge > std::numeric_limits<long long>::max());
    EXPECT_TRUE(huge > std::numeric_limits<unsigned long long>::max());
    EXPECT_TRUE(-huge < std::numeric_limits<long long>::min());
    EXPECT_TRUE(BigInt(std::numeric_limits<unsigned long long>::max()) ==
                std::numeric_limits<unsigned long long>::max());
    EXPECT_TRUE(five < huge);
    EXPECT_TRUE(huge > five);
    EXPECT_TRUE(huge >= huge);
    EXPECT_TRUE(-huge <= five);
    EXPECT_TRUE(huge == Big("100000000000000000000"));
    EXPECT_TRUE(huge != -huge);
    EXPECT_EQ(five <=> huge, std::strong_ordering::less);
    EXPECT_EQ(huge <=> huge, std::strong_ordering::equal);
    EXPECT_EQ(five <=> 3, std::strong_ordering::greater);
}

TEST(BigIntTest, SignAndZero) {
    EXPECT_EQ(BigInt(-3).Sign(), -1);
    EXPECT_EQ(BigInt(0).Sign(), 0);
    EXPECT_EQ(Big("100000000000000000000").Sign(), 1);
    EXPECT_TRUE(BigInt().IsZero());
    EXPECT_FALSE(BigInt(1).IsZero());
    EXPECT_EQ(BigInt(42).Value(), mpz_class(42));
}

TEST(BigIntTest, Max) {
    EXPECT_EQ(BigInt::Max(3, 7), 7);
    EXPECT_EQ(BigInt::Max(7, 3), 7);
    EXPECT_EQ(BigInt::Max(-3, -7), -3);
    EXPECT_EQ(BigInt::Max(5, 5), 5);
    EXPECT_EQ(BigInt::Max(1, Big("100000000000000000000")), Big("100000000000000000000"));
}

TEST(BigIntTest, Pow) {
    struct Case {
        BigInt value;
        int32_t exponent;
        const char* expected;
    };
    // The smallest int32_t is the one exponent whose negation does not fit in int32_t, so negative
    // exponents have to be settled without negating them. 0 to the power 0 counts as 1.
    const Case cases[] = {
        {2, 10, "1024"},
        {10, 30, "1000000000000000000000000000000"},
        {-2, 3, "-8"},
        {-2, 4, "16"},
        {7, 0, "1"},
        {0, 0, "1"},
        {0, 5, "0"},
        {5, -1, "0"},  // a negative exponent is defined as 0
        {5, std::numeric_limits<int32_t>::min(), "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BigInt::Pow(c.value, c.exponent).ToString(), c.expected) << c.value << '^' << c.exponent;
}

TEST(BigIntTest, TryParseAccepts) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The nineteen nines fit an unsigned 64-bit number but not a signed one, so a parser that
    // gathers digits in a signed word would overflow there.
    const Case cases[] = {
        {"42", "42"},
        {" 42 ", "42"},
        {"\t-15\r\n", "-15"},
        {"-0", "0"},
        {"+7", "7"},
        {"000123", "123"},
        {"9999999999999999999", "9999999999999999999"},
        {"18446744073709551615", "18446744073709551615"},
        {"-9223372036854775808", "-9223372036854775808"},
        {"123456789012345678901234567890", "123456789012345678901234567890"},
        {" -000000000000000000000000000001 ", "-1"},
    };
    for (const Case& c : cases) {
        // Starting from 99 shows up a parse that reports success without storing a value.
        BigInt result = 99;
        EXPECT_TRUE(BigInt::TryParse(c.text, result)) << c.text;
        EXPECT_EQ(result.ToString(), c.expected) << c.text;
    }
}

TEST(BigIntTest, TryParseRejectsAndLeavesResult) {
    // The last text goes wrong only at its final character, after twenty good digits, so the
    // result may be written only once the whole text has been accepted. Digits outside ASCII, such
    // as the full-width pair, are rejected as well.
    const char* cases[] = {"",    " ",   "1.5", "abc", "1 2",   "+",  "-", "0x10", "1e5",
                           "--1", "+-1", "- 1", "12a", "1,000", "\v", "Ⅻ", "１２", "12345678901234567890x"};
    for (const char* text : cases) {
        BigInt result = 99;
        EXPECT_FALSE(BigInt::TryParse(text, result)) << text;
        EXPECT_EQ(result, 99) << text;
    }
    BigInt result = 99;
    // The literal is split so that the 3 does not join the escape, as \03 would be a single
    // character. The explicit length of 4 is needed because a string_view made from a bare pointer
    // would end at the zero byte and see a valid 12.
    EXPECT_FALSE(BigInt::TryParse(std::string_view("12\0"
                                                   "3",
                                                   4),
                                  result));
    EXPECT_EQ(result, 99);
}

TEST(BigIntTest, Formats) {
    struct Case {
        const char* value;
        const char* format;
        const char* expected;
    };
    // An empty, "D" or unknown format gives the plain decimal text, and F2 adds two zeros to it.
    // In scientific form 99949 is the last value that reads 9.99e4, since 99950 already carries
    // into 1.00e5.
    const Case cases[] = {
        {"123", "", "123"},
        {"-123", "D", "-123"},
        {"123456789012345678901234567890", "", "123456789012345678901234567890"},
        {"123", "unknown", "123"},
        {"123", "F2", "123.00"},
        {"-50", "F2", "-50.00"},
        {"0", "F2", "0.00"},
        {"123456789012345678901234567890", "F2", "123456789012345678901234567890.00"},
        {"12345", "0.00e0", "1.23e4"},
        {"12355", "0.00e0", "1.24e4"},
        {"12350", "0.00e0", "1.24e4"},  // half goes away from zero
        {"12349", "0.00e0", "1.23e4"},
        {"99999", "0.00e0", "1.00e5"},
        {"99950", "0.00e0", "1.00e5"},
        {"99949", "0.00e0", "9.99e4"},
        {"1000000", "0.00e0", "1.00e6"},
        {"-12345", "0.00e0", "-1.23e4"},
        {"-12355", "0.00e0", "-1.24e4"},
        {"7", "0.00e0", "7.00e0"},
        {"-7", "0.00e0", "-7.00e0"},
        {"42", "0.00e0", "4.20e1"},
        {"999", "0.00e0", "9.99e2"},
        {"0", "0.00e0", "0.00e0"},
        {"18446744073709551615", "0.00e0", "1.84e19"},
        {"123456789012345678901234567890", "0.00e0", "1.23e29"},
        {"-999999999999999999999999999999", "0.00e0", "-1.00e30"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Big(c.value).ToString(c.format), c.expected) << c.value << " as " << c.format;

    // Numbers of 400 and 1000 digits are far beyond a double, so converting them to floating point
    // could not give these texts. The thousand nines also carry all the way into the exponent.
    std::string digits400 = "1" + std::string(399, '0');
    EXPECT_EQ(Big(digits400).ToString(), digits400);
    EXPECT_EQ(Big(digits400).ToString("0.00e0"), "1.00e399");
    EXPECT_EQ(Big("-" + std::string(1000, '9')).ToString("0.00e0"), "-1.00e1000");
}

TEST(BigIntTest, FormatLargeNumberBothVariants) {
    struct Case {
        const char* value;
        const char* status;
        const char* detail;
    };
    // The two variants differ only below a magnitude of 10000, where the second adds two decimals;
    // from 10000 on both give the same scientific text.
    const Case cases[] = {
        {"0", "0", "0.00"},
        {"500", "500", "500.00"},
        {"9999", "9999", "9999.00"},
        {"-9999", "-9999", "-9999.00"},
        {"10000", "1.00e4", "1.00e4"},
        {"-10000", "-1.00e4", "-1.00e4"},
        {"123456", "1.23e5", "1.23e5"},
        {"-123456", "-1.23e5", "-1.23e5"},
        {"123456789012345678901234567890", "1.23e29", "1.23e29"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatLargeNumber(Big(c.value)), c.status) << c.value;
        EXPECT_EQ(FormatLargeNumberF2(Big(c.value)), c.detail) << c.value;
    }
}

TEST(BigIntTest, StreamsAsPlainDecimal) {
    std::ostringstream out;
    out << Big("-123456789012345678901234567890") << ' ' << BigInt(7);
    EXPECT_EQ(out.str(), "-123456789012345678901234567890 7");
}

TEST(BigIntTest, ArithmeticMatchesGmpAcrossSizes) {
    RandomNumbers random;
    for (int i = 0; i < 4000; ++i) {
        mpz_class x = random.Next(), y = random.Next();
        BigInt a = FromGmp(x), b = FromGmp(y);
        SCOPED_TRACE(x.get_str() + " and " + y.get_str());
        mpz_class quotient;
        // GMP raises an error on a zero divisor. Leaving quotient at its initial 0 matches what
        // BigInt defines for that case.
        if (y != 0)
            mpz_tdiv_q(quotient.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());

        EXPECT_EQ((a + b).Value(), x + y);
        EXPECT_EQ((a - b).Value(), x - y);
        EXPECT_EQ((a * b).Value(), x * y);
        EXPECT_EQ((a / b).Value(), quotient);
        EXPECT_EQ((-a).Value(), -x);
        // The compound operators work on copies, so a is still the untouched left operand for the
        // comparisons at the end of the pass.
        BigInt sum = a, difference = a, product = a, ratio = a, next = a;
        sum += b;
        difference -= b;
        product *= b;
        ratio /= b;
        ++next;
        EXPECT_EQ(sum.Value(), x + y);
        EXPECT_EQ(difference.Value(), x - y);
        EXPECT_EQ(product.Value(), x * y);
        EXPECT_EQ(ratio.Value(), quotient);
        EXPECT_EQ(next.Value(), x + 1);

        // The operand is also the result.
        BigInt twice = a, zero = a, square = a, one = a;
        const BigInt &twiceItself = twice, &zeroItself = zero, &squareItself = square, &oneItself = one;
        twice += twiceItself;
        zero -= zeroItself;
        square *= squareItself;
        one /= oneItself;
        EXPECT_EQ(twice.Value(), 2 * x);
        EXPECT_EQ(zero, 0);
        EXPECT_EQ(square.Value(), x * x);
        // Zero divided by itself gives 0 under BigInt's rule for a zero divisor; any other number
        // gives 1.
        EXPECT_EQ(one, x == 0 ? 0 : 1);

        // cmp promises only the sign of its result, not -1, 0 or 1, so it is compared with 0 to
        // get an ordering that can be matched against BigInt's.
        EXPECT_EQ(a <=> b, cmp(x, y) <=> 0);
        EXPECT_EQ(a == b, x == y);
        EXPECT_EQ(a.Sign(), sgn(x));
    }
}

TEST(BigIntTest, CopiesAndMovesKeepEveryValue) {
    RandomNumbers random;
    std::vector<mpz_class> expected;
    std::vector<BigInt> values;
    for (int i = 0; i < 300; ++i) {
        expected.push_back(random.Next());
        values.push_back(FromGmp(expected.back()));  // the vector grows by moving what it has
    }
    for (size_t i = 0; i + 1 < values.size(); ++i) {
        SCOPED_TRACE(expected[i].get_str() + " and " + expected[i + 1].get_str());
        BigInt copy = values[i];
        copy = values[i + 1];  // over a value of another size
        EXPECT_EQ(copy.Value(), expected[i + 1]);
        BigInt moved = std::move(copy);
        EXPECT_EQ(moved.Value(), expected[i + 1]);
        copy = values[i];  // a moved-from value takes a new one
        EXPECT_EQ(copy.Value(), expected[i]);
        moved = std::move(copy);
        EXPECT_EQ(moved.Value(), expected[i]);
        // The cast to a const reference selects copy assignment, here from the object to itself,
        // which must not release or clear the value before reading it.
        moved = static_cast<const BigInt&>(moved);
        EXPECT_EQ(moved.Value(), expected[i]);
        // Each swap pushes the first number one place further until it ends up last. The expected
        // numbers are swapped in the same way, so the indexes still match in the loop after this
        // one.
        std::swap(values[i], values[i + 1]);
        std::swap(expected[i], expected[i + 1]);
    }
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(values[i].Value(), expected[i]);
}

TEST(BigIntTest, ScientificMatchesRoundingTheDigits) {
    RandomNumbers random;
    // 9994 still reads 9.99e3, while 9995 is the first four-digit number that carries to 1.00e4.
    std::vector<mpz_class> values = {0, 1, 9, 10, 999, 1000, 9994, 9995, 9999};
    for (int i = 0; i < 2000; ++i)
        values.push_back(random.Next());
    for (unsigned long exponent = 1; exponent <= 420; ++exponent) {
        mpz_class power = TenToGmp(exponent);
        // For exponent 6 the step is 100. With first = 123 the centre is 1235 * 100 = 123500,
        // exactly half way between 1.23e5 and 1.24e5, and 9995 * 100 = 999500 is where the text
        // turns into 1.00e6.
        mpz_class step = TenToGmp(exponent > 4 ? exponent - 4 : 0);  // one in the fourth digit
        unsigned long first = 100 + random.Pick(0, 899);
        // Next to a power of ten, where the digit count changes, and next to the halves where the three
        // digits round up (first + 0.5) or carry into the exponent (999.5): exactly on a half the
        // estimate from the top bits gives way to the exact division.
        for (const mpz_class& centre : {power, mpz_class((10 * first + 5) * step), mpz_class(9995 * step)}) {
            // Below exponent 4 the step would stay at 1 and give four-digit halves like those of
            // exponent 4, so only the power itself is used.
            if (exponent < 4 && centre != power)
                continue;
            for (long offset : {-2, -1, 0, 1, 2})
                values.push_back(centre + offset);
        }
    }
    for (int shift = 60; shift <= 70; ++shift)
        for (long offset : {-1, 0, 1})
            values.push_back((mpz_class(1) << shift) + offset);
    for (const mpz_class& v : values) {
        for (const mpz_class& number : {v, mpz_class(-v)}) {
            BigInt value = FromGmp(number);
            std::string expected = ScientificFromDigits(number);
            EXPECT_EQ(value.ToString("0.00e0"), expected) << number;
            bool large = abs(number) >= 10000;
            EXPECT_EQ(FormatLargeNumber(value), large ? expected : number.get_str()) << number;
        }
    }
}

// Numbers of a few limbs are written nineteen digits at a time: the chunks full of zeros, a chunk
// that is one digit long, and the last limb a BigInt keeps in itself all read as GMP writes them.
TEST(BigIntTest, PlainTextMatchesGmpAtEveryChunkBoundary) {
    std::vector<mpz_class> numbers;
    // At 10^19 the text needs a second chunk, a lone 1 above nineteen zeros that must all be
    // written, while one less is a single chunk of nines. 2^384 is about 3.9e115, so 10^115 still
    // fits in six limbs and 10^116 does not.
    for (unsigned power : {19u, 20u, 38u, 39u, 57u, 76u, 95u, 114u, 115u, 116u}) {
        mpz_class ten;
        mpz_ui_pow_ui(ten.get_mpz_t(), 10, power);
        for (long near : {-1L, 0L, 1L}) {
            numbers.push_back(ten + near);
        }
    }
    for (unsigned bits : {64u, 128u, 192u, 383u, 384u, 385u}) {
        mpz_class two;
        mpz_ui_pow_ui(two.get_mpz_t(), 2, bits);
        numbers.push_back(two - 1);
        numbers.push_back(two);
    }
    for (const mpz_class& x : numbers) {
        for (const mpz_class& signed_x : {x, mpz_class(-x)}) {
            BigInt value = FromGmp(signed_x);
            EXPECT_EQ(value.ToString(), signed_x.get_str());
            EXPECT_EQ(value.ToString("F2"), signed_x.get_str() + ".00");
        }
    }
}

TEST(BigIntTest, TextParsingAndFloatingPointMatchGmp) {
    RandomNumbers random;
    for (int i = 0; i < 3000; ++i) {
        mpz_class x = random.Next();
        SCOPED_TRACE(x.get_str());
        std::string digits = x.get_str();
        BigInt parsed;
        ASSERT_TRUE(BigInt::TryParse(digits, parsed));
        EXPECT_EQ(parsed.Value(), x);
        EXPECT_EQ(parsed.ToString(), digits);
        EXPECT_EQ(parsed.ToString("F2"), digits + ".00");
        // Wraps the digits in a space, a sign, leading zeros and a newline: 42 becomes "
        // +00042\n". The digits come from the absolute value, as the prefix already holds the
        // sign.
        std::string padded = x < 0 ? " -000" : " +000";
        padded.append(mpz_class(abs(x)).get_str()).append("\n");
        ASSERT_TRUE(BigInt::TryParse(padded, parsed));
        EXPECT_EQ(parsed.Value(), x);

        EXPECT_EQ(static_cast<double>(parsed), NearestDouble(x));
        // get_ui returns only the low 64 bits of a larger number, so this comparison stops at the
        // largest value that fits.
        if (abs(x) <= std::numeric_limits<uint64_t>::max()) {
            float magnitude = static_cast<float>(mpz_class(abs(x)).get_ui());  // the hardware's rounding
            EXPECT_EQ(static_cast<float>(parsed), x < 0 ? -magnitude : magnitude);
        }

        // Doubles of every size up to 2^100, whole and not.
        double real = std::ldexp(static_cast<double>(random.Bits() >> 11), random.Pick(-60, 47));
        // The shift by 11 leaves 53 bits, as many as a double's significand holds, so the cast
        // loses nothing. Scaling by 2^-60 to 2^47 then gives anything from small fractions up to
        // just under 2^100.
        real = random.Pick(0, 1) ? -real : real;
        EXPECT_EQ(BigInt(real).Value(), mpz_class(std::trunc(real))) << real;
        // Narrowing to float rounds first, so the expected value is cut from the rounded float and
        // not from the double.
        EXPECT_EQ(BigInt(static_cast<float>(real)).Value(), mpz_class(std::trunc(static_cast<float>(real))))
            << real;
    }
}

}  // namespace
