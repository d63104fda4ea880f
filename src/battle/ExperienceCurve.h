// What levels cost: from level n the next level costs n × 1000 experience. Works out at once how far a
// sum of experience takes the player, however many levels that is.
#pragma once

#include "core/BigInt.h"

class ExperienceCurve {
public:
    // The player's standing on the curve: level, experience held and the experience the next level needs.
    struct Progress {
        BigInt level;
        BigInt exp;
        BigInt maxExp;
    };

    // Takes levels one after another for as long as the experience held covers the next one: the first
    // costs maxExp, each after it the level reached times 1000, and the surplus carries over each time.
    // Experience below maxExp buys nothing.
    static Progress Spend(const Progress& start);

    // The largest r with r × r <= n, for n >= 0.
    static BigInt IntegerSqrt(const BigInt& n);
};
