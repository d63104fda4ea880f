#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "battle/ExperienceCurve.h"
#include "core/Log.h"

namespace {

using Progress = ExperienceCurve::Progress;

// The level-up as the rules tell it, one level at a time.
Progress LevelByLevel(Progress p) {
    while (p.exp >= p.maxExp) {
        p.exp -= p.maxExp;
        ++p.level;
        p.maxExp = p.level * 1000;
    }
    return p;
}

void ExpectSame(const Progress& actual, const Progress& expected) {
    EXPECT_EQ(actual.level, expected.level);
    EXPECT_EQ(actual.exp, expected.exp);
    EXPECT_EQ(actual.maxExp, expected.maxExp);
}

std::string Describe(const Progress& p) {
    return "level " + p.level.ToString() + ", exp " + p.exp.ToString() + ", maxExp " + p.maxExp.ToString();
}

BigInt TenTo(int exponent) {
    return BigInt::Pow(10, exponent);
}

TEST(IntegerSqrt, IsExactAtAndAroundEverySquare) {
    std::vector<BigInt> roots = {1,
                                 2,
                                 3,
                                 4'294'967'295LL,
                                 4'294'967'296LL,
                                 3'037'000'499LL,  // its square is just below 2^63
                                 BigInt::Pow(2, 52) + 1,
                                 BigInt::Pow(2, 512) - 1,
                                 BigInt::Pow(2, 512),
                                 TenTo(100) + 7,
                                 TenTo(200) - 1};
    EXPECT_EQ(ExperienceCurve::IntegerSqrt(0), 0);
    for (const BigInt& r : roots) {
        SCOPED_TRACE("root " + r.ToString());
        BigInt square = r * r;
        EXPECT_EQ(ExperienceCurve::IntegerSqrt(square), r);
        EXPECT_EQ(ExperienceCurve::IntegerSqrt(square - 1), r - 1);
        EXPECT_EQ(ExperienceCurve::IntegerSqrt(square + r * 2), r) << "just below the next square";
    }
}

TEST(ExperienceCurve, AgreesWithTakingLevelsOneByOne) {
    std::mt19937_64 draws(20240515);
    auto between = [&](long long low, long long high) {
        return BigInt(std::uniform_int_distribution<long long>(low, high)(draws));
    };
    for (int i = 0; i < 20000; ++i) {
        BigInt level = between(-60, 200);
        // Mostly the requirement the curve itself sets, sometimes whatever a save document carried.
        BigInt maxExp = i % 3 == 0 ? between(-80'000, 80'000) : level * 1000;
        Progress start{level, between(-100'000, 30'000'000), maxExp};
        SCOPED_TRACE(Describe(start));
        ExpectSame(ExperienceCurve::Spend(start), LevelByLevel(start));
    }
}

TEST(ExperienceCurve, ExactlyEnoughForNLevelsReachesThemAndOneShortStopsBefore) {
    struct Case {
        long long level;
        int levels;
    };
    // From a level at zero or below, the levels up to 0 are free, so only a count that ends on a paid
    // level stops exactly there.
    for (auto [level, levels] : {Case{1, 1}, Case{1, 2}, Case{1, 3}, Case{2, 10}, Case{7, 100}, Case{1000, 1},
                                 Case{1000, 1000}, Case{0, 2}, Case{-1, 3}, Case{-5, 12}}) {
        SCOPED_TRACE("from level " + std::to_string(level) + ", " + std::to_string(levels) + " levels");
        BigInt cost = 0;
        for (int n = 0; n < levels; ++n) {
            cost += BigInt(level + n) * 1000;
        }
        Progress exact{level, cost, level * 1000};
        Progress oneShort{level, cost - 1, level * 1000};
        Progress reached = ExperienceCurve::Spend(exact);
        ExpectSame(reached, LevelByLevel(exact));
        EXPECT_EQ(reached.level, level + levels);
        EXPECT_EQ(reached.exp, 0);
        reached = ExperienceCurve::Spend(oneShort);
        ExpectSame(reached, LevelByLevel(oneShort));
        EXPECT_EQ(reached.level, level + levels - 1);
    }
}

// Far beyond what the loop could walk: the end is the loop's end when every level on the way was paid
// for at its price and what is left does not pay for the next.
TEST(ExperienceCurve, AnyAmountEndsWhereTheLoopWouldHaveEnded) {
    std::vector<Progress> starts = {
        {1, TenTo(21), 1000},
        {1, TenTo(100), 1000},
        {1, TenTo(400), 1000},
        {TenTo(30), TenTo(400) + 12345, TenTo(33)},
        {-TenTo(400), 0, -TenTo(403)},  // a level far below zero, its requirement likewise
        {-TenTo(15), 0, 0},
        {INT64_MIN, INT64_MAX, INT64_MIN},
    };
    for (const Progress& start : starts) {
        SCOPED_TRACE(Describe(start));
        Progress end = ExperienceCurve::Spend(start);
        // The first level at the stated price, then levels start.level + 1 .. end.level − 1 at level × 1000.
        BigInt first = start.level + 1;
        BigInt paid = start.maxExp + (first + end.level - 1) * (end.level - first) * 500;
        EXPECT_EQ(start.exp - paid, end.exp) << "experience is neither lost nor made";
        EXPECT_EQ(end.maxExp, end.level * 1000);
        EXPECT_GE(end.exp, 0);
        EXPECT_LT(end.exp, end.maxExp) << "the next level is out of reach";
        EXPECT_GE(end.level, 1) << "levels at zero or below cost nothing, so the climb passes them";
    }
}

TEST(ExperienceCurve, ExperienceBelowTheRequirementBuysNothing) {
    Progress start{5, 4999, 5000};
    ExpectSame(ExperienceCurve::Spend(start), start);
}

TEST_F(BattleTest, AHugePayoutRaisesAllItsLevelsInOneLevelUp) {
    std::vector<std::string> engineLines;
    int id = Log::Subscribe([&](LogLevel, std::string_view line) { engineLines.emplace_back(line); });
    Player::playerExp = TenTo(21);
    Player::availableStatPoints = 5;
    Player::playerCurrentHealth = 10;
    battle->UPJJ();
    Log::Unsubscribe(id);

    Progress expected = ExperienceCurve::Spend({1, TenTo(21), 1000});
    EXPECT_EQ(Player::playerLevel, expected.level);
    EXPECT_EQ(Player::playerExp, expected.exp);
    EXPECT_EQ(Player::playerMaxExp, expected.maxExp);
    BigInt gained = expected.level - 1;
    EXPECT_EQ(Player::availableStatPoints, gained + 5);
    EXPECT_EQ(Player::playerCurrentHealth, Player::playerMaxHealth);
    EXPECT_EQ(NewestLog(), "<color=cyan>玩家升级了！当前等级: " + expected.level.ToString() + "，获得" +
                               gained.ToString() + "点属性点</color>");
    ASSERT_FALSE(engineLines.empty());
    EXPECT_EQ(engineLines.back(), "玩家升级到 " + expected.level.ToString() + " 级，获得1点属性点");
}

TEST_F(BattleTest, ALevelBelowZeroClimbsBackInOneLevelUp) {
    Player::playerLevel = -3;
    Player::playerMaxExp = -3000;
    Player::playerExp = 0;
    battle->UPJJ();
    // -3000, -2000, -1000 and 0 pay 6000 back; then levels 1, 2 and 3 cost 6000 of it.
    EXPECT_EQ(Player::playerLevel, 4);
    EXPECT_EQ(Player::playerExp, 0);
    EXPECT_EQ(Player::playerMaxExp, 4000);
    EXPECT_EQ(Player::availableStatPoints, 7);
    EXPECT_EQ(NewestLog(), "<color=cyan>玩家升级了！当前等级: 4，获得7点属性点</color>");
}

}  // namespace
