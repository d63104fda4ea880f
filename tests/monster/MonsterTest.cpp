/*
 * Checks what a Monster gets when it is constructed, namely its stats and its gold and experience
 * rewards, and how Gailv turns the static factors into drop chances. The fixture resets the static
 * state and seeds the engine generator. One test replaces that generator with its own to record
 * the order of the draws.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/Random.h"
#include "core/Services.h"
#include "core/StaticFields.h"
#include "monster/Monster.h"
#include "player/Player.h"

namespace {

class MonsterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        Random::InitState(3);
    }

    Services services;
    ServicesScope scope{services};
};

// The expected stats are decimal text compared with ToString, so large values are checked digit by
// digit without passing through double.
struct StatCase {
    MonsterType type;
    MonsterRank rank;
    long long level;
    const char *attack, *defense, *health;
};

TEST_F(MonsterTest, StatsComeFromRankTypeAndLevelExactly) {
    // The base is 200 attack, 100 defense and 1000 health, times level and a rank factor. Damage,
    // Defense and Health monsters get five times their own stat: a level 3 Warrior of type Damage
    // has 200 * 10 * 3 * 5 = 30000 attack.
    for (const StatCase& c : {
             StatCase{MonsterType::Normal, MonsterRank::Minion, 1, "200", "100", "1000"},
             StatCase{MonsterType::Damage, MonsterRank::Warrior, 3, "30000", "3000", "30000"},
             StatCase{MonsterType::Defense, MonsterRank::Commander, 1, "20000", "50000", "100000"},
             StatCase{MonsterType::Health, MonsterRank::Monarch, 2, "800000", "400000", "20000000"},
             StatCase{MonsterType::Gold, MonsterRank::Emperor, 1, "16000000", "8000000", "80000000"},
             StatCase{MonsterType::Normal, MonsterRank::Supergod, 10000, "32000000000000", "16000000000000",
                      "160000000000000"},
             StatCase{MonsterType::Thunder, MonsterRank::God, 5, "8000000000", "4000000000", "40000000000"},
         }) {
        Monster monster(c.type, c.rank, c.level);
        SCOPED_TRACE(EnumToString(c.type) + " " + EnumToString(c.rank));
        EXPECT_EQ(monster.attack.ToString(), c.attack);
        EXPECT_EQ(monster.defense.ToString(), c.defense);
        EXPECT_EQ(monster.maxHealth.ToString(), c.health);
        EXPECT_EQ(monster.currentHealth, monster.maxHealth);
    }
}

TEST_F(MonsterTest, RewardsScaleWithRankLevelSetBonusesAndTheTypeDraws) {
    Monster minion(MonsterType::Normal, MonsterRank::Minion, 1);
    EXPECT_EQ(minion.goldReward, 10);
    EXPECT_EQ(minion.expReward, 100);
    Monster supergod(MonsterType::Normal, MonsterRank::Supergod, 10000);
    EXPECT_EQ(supergod.goldReward.ToString(), "200000000000");
    EXPECT_EQ(supergod.expReward.ToString(), "2000000000000");
    Monster monarch(MonsterType::Sky, MonsterRank::Monarch, 2);
    EXPECT_EQ(monarch.goldReward, 20000) << "the reward factor of a Monarch is 1000, not its stat factor";

    // The bonuses are whole multiples added to 1, not percentages: 10 * (1 + 20) = 210 gold and
    // 100 * (1 + 1) = 200 experience.
    Player::additionalGold = 20;
    Player::additionalExp = 1;
    Monster rich(MonsterType::Normal, MonsterRank::Minion, 1);
    EXPECT_EQ(rich.goldReward, 210);
    EXPECT_EQ(rich.expReward, 200);
}

TEST_F(MonsterTest, TypeVariationsDrawExperienceBeforeGold) {
    struct Draws : RandomSource {
        std::vector<int> seen;
        int next = 0;
        // The answers alternate, so the Damage monster gets 2 and 1, and the Gold monster's single
        // draw gets 2 again.
        int answers[2] = {2, 1};
        int Range(int min, int max) override {
            seen.push_back(max - min);
            return answers[next++ % 2];
        }
        float Value() override { return 0; }
    } draws;
    services.random = &draws;
    Monster damage(MonsterType::Damage, MonsterRank::Warrior, 3);
    Monster gold(MonsterType::Gold, MonsterRank::Minion, 1);
    // draws is local to this test and dies before the fixture, so the services must not keep
    // pointing at it.
    services.random = nullptr;
    EXPECT_EQ(damage.expReward, 6000) << "first draw, 2, doubles the experience";
    EXPECT_EQ(damage.goldReward, 300) << "second draw, 1, leaves the gold";
    EXPECT_EQ(gold.goldReward, 20);
    EXPECT_EQ(gold.expReward, 100);
    EXPECT_EQ(draws.seen, (std::vector<int>{2, 2, 4})) << "two draws in [1, 3), then one in [1, 5)";
}

TEST_F(MonsterTest, GoldMonstersPayOneToFourTimesWithEqualExperience) {
    std::set<long long> seen;
    // Enough monsters for each factor in [1, 5) to turn up on the base of 100 gold.
    for (int i = 0; i < 200; ++i) {
        Monster gold(MonsterType::Gold, MonsterRank::Warrior, 1);
        EXPECT_EQ(gold.expReward, 1000);
        seen.insert(static_cast<long long>(static_cast<double>(gold.goldReward)));
    }
    EXPECT_EQ(seen, (std::set<long long>{100, 200, 300, 400}));
}

TEST_F(MonsterTest, DropChancesFollowTheFactors) {
    Monster::zbxs = 50;
    // Changing a factor leaves the chances alone until Gailv recomputes them.
    Monster::Gailv();
    EXPECT_FLOAT_EQ(Monster::commondl, 0.12f);
    EXPECT_FLOAT_EQ(Monster::transcendendl, 0.03f);
    // zbxs raises the drop chances by half but leaves the side chance at its base.
    EXPECT_FLOAT_EQ(Monster::chestplatedl, 0.05f);
    // Back to 0, so that the second half shows Dlxs alone: 100 doubles 0.04 to 0.08 and both 0.05
    // chances to 0.1.
    Monster::zbxs = 0;
    Monster::Dlxs = 100;
    Monster::Gailv();
    EXPECT_FLOAT_EQ(Monster::epicdl, 0.08f);
    EXPECT_FLOAT_EQ(Monster::chestplatedl1, 0.1f);
    EXPECT_FLOAT_EQ(Monster::chestplatedl, 0.1f);
}

}  // namespace
