#include "battle/ExperienceCurve.h"

#include <cstdint>

namespace {

// The smallest power of two whose square exceeds n (n >= 2): a start within a factor of two above the
// root, found by doubling the exponent and then halving the gap.
BigInt PowerOfTwoAboveRoot(const BigInt& n) {
    int32_t low = 0;   // 4^low <= n throughout
    int32_t high = 1;  // 4^high > n once the doubling stops
    while (BigInt::Pow(4, high) <= n) {
        low = high;
        high *= 2;
    }
    while (high - low > 1) {
        int32_t middle = low + (high - low) / 2;
        if (BigInt::Pow(4, middle) <= n) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return BigInt::Pow(2, high);
}

// How many levels experience buys after the first, starting at `level`.
//
// From level L, k more levels cost 1000 × (L + (L + 1) + ... + (L + k − 1)) = 500 × k × (k + b) with
// b = 2L − 1, always a whole number of thousands. Levels are taken one by one while the experience held
// covers the next, so the player stops short of the first k whose total exceeds the experience. That
// total is a parabola in k which is 0 at k = 0, and the experience left after the first level is never
// negative, so the totals the experience covers form one unbroken run from k = 0: the player takes
// exactly the largest k with 500 × k × (k + b) <= exp, that is with k² + b × k <= 2q for q the whole
// thousands of exp. This is the larger root of k² + b × k − 2q rounded down, (√(b² + 8q) − b) / 2, and
// rounding the root to a whole number first gives the same whole k.
//
// A level at zero or below (a save document may carry one) costs nothing or even pays experience back,
// so the player always climbs through such levels up to level 1 and on from there; the parabola counts
// those levels as well. However the numbers stand, the climb ends.
BigInt LevelsAffordable(const BigInt& level, const BigInt& exp) {
    BigInt b = level * 2 - 1;
    BigInt q = exp / 1000;
    return (ExperienceCurve::IntegerSqrt(b * b + q * 8) - b) / 2;
}

// What k levels cost from `level` on, in the terms above.
BigInt CostOfLevels(const BigInt& level, const BigInt& k) {
    return k * (k + level * 2 - 1) * 500;
}

}  // namespace

ExperienceCurve::Progress ExperienceCurve::Spend(const Progress& start) {
    if (start.exp < start.maxExp) {
        return start;
    }
    // The first level costs what the player was told it costs, whatever that is; the rest follow the curve.
    BigInt level = start.level + 1;
    BigInt exp = start.exp - start.maxExp;
    BigInt more = LevelsAffordable(level, exp);
    exp -= CostOfLevels(level, more);
    level += more;
    BigInt maxExp = level * 1000;
    return {level, exp, maxExp};
}

BigInt ExperienceCurve::IntegerSqrt(const BigInt& n) {
    if (n < 2) {
        return n;
    }
    // Newton's step taken from above the root never falls below it, and from within a factor of two it
    // doubles the correct digits each time; the first step that no longer goes down has arrived.
    BigInt root = PowerOfTwoAboveRoot(n);
    for (BigInt next = (root + n / root) / 2; next < root; next = (root + n / root) / 2) {
        root = next;
    }
    return root;
}
