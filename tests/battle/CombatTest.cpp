/*
 * Fixes the arithmetic and the order of a fight, from single hits to attack timing, defeat and new
 * monsters. Tests set the class-wide player figures, mostly put a monster with huge health in
 * place through the fixture, then either call one attack directly or let the scene tick so that
 * the timers start it. The figures have to be set before the attack, which works from them.
 * Results are read back from health, timers and the log.
 */
#include "BattleFixture.h"
#include "core/Button.h"
#include "support/CaseName.h"

namespace {

struct PlayerHitCase {
    int pierce, extra, reduction;
    long long attack, maxHealth, monsterDefense;
    long long damage;
};

class PlayerHit : public BattleTest, public ::testing::WithParamInterface<PlayerHitCase> {};

// The expected hit is attack less defense plus the extra percentage of maximum health, with
// defense doubled at pierce 100 and the sum doubled at reduction 100. With all three, 500 - 2 ×
// 100 + 10% of 3000 = 600, doubled to 1200.
TEST_P(PlayerHit, DamageFollowsPierceExtraDamageAndReduction) {
    const PlayerHitCase& c = GetParam();
    Player::SetAdditionalPierceArmor(c.pierce);
    Player::SetAdditionalExtraDamage(c.extra);
    Player::SetAdditionalDamageReduction(c.reduction);
    Player::playerAttack = c.attack;
    Player::playerMaxHealth = c.maxHealth;
    Monster& monster = Dummy(c.monsterDefense);
    BigInt before = monster.currentHealth;
    battle->Wjgj();
    EXPECT_EQ(before - monster.currentHealth, BigInt(c.damage));
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerHit,
                         ::testing::Values(
                             // Pierce below 100 changes nothing; at 100 the defense counts twice.
                             PlayerHitCase{0, 0, 0, 500, 1000, 100, 400},
                             PlayerHitCase{99, 0, 0, 500, 1000, 100, 400},
                             PlayerHitCase{100, 0, 0, 500, 1000, 100, 300},
                             // Extra damage is a share of the player's own maximum health.
                             PlayerHitCase{0, 10, 0, 500, 3000, 100, 700},
                             // Reduction at 100 doubles the whole hit; 99 leaves it.
                             PlayerHitCase{0, 0, 99, 500, 1000, 100, 400},
                             PlayerHitCase{0, 0, 100, 500, 1000, 100, 800},
                             PlayerHitCase{100, 10, 100, 500, 3000, 100, 1200},
                             // A weak player heals the monster.
                             PlayerHitCase{0, 0, 0, 200, 1000, 250, -50}),
                         [](const auto& info) {
                             // gtest needs a different name for each case. Maximum health and
                             // damage are left out of the name, so a new case must differ in one
                             // of the other figures.
                             const PlayerHitCase& c = info.param;
                             return CaseName("pierce", c.pierce, "extra", c.extra, "reduction", c.reduction,
                                             "attack", c.attack, "defense", c.monsterDefense);
                         });

TEST_F(BattleTest, ANegativeHitIsReportedWithTwoDecimals) {
    Player::playerAttack = 200;
    Dummy(250);
    battle->Wjgj();
    EXPECT_NE(NewestLog().find("<color=red>-50.00</color>"), std::string::npos) << NewestLog();
}

// The hit is 401 - 100 = 301 and half of it 150.5, cut to 150. The player is already at the
// maximum of 1000 and ends at 1150.
TEST_F(BattleTest, LifeStealTruncatesAndMayHealAboveMaximum) {
    Player::SetAdditionalLifeSteal(50);
    Player::playerAttack = 401;
    Player::playerMaxHealth = 1000;
    Player::playerCurrentHealth = 1000;
    Dummy(100);
    battle->Wjgj();
    EXPECT_EQ(Player::playerCurrentHealth, 1150);
}

struct MonsterHitCase {
    long long monsterAttack, playerDefense, maxHealth;
    long long damage;
};

class MonsterHit : public BattleTest, public ::testing::WithParamInterface<MonsterHitCase> {};

// The hit is the largest of attack less defense, a tenth of maximum health rounded down, and 1.
// Attack 50 against defense 100 gives -50, so a maximum of 1000 makes the hit 100, while a maximum
// of 5 has a tenth of 0 and the hit becomes 1.
TEST_P(MonsterHit, EveryHitTakesAtLeastATenthOfMaximumHealthAndAtLeastOne) {
    const MonsterHitCase& c = GetParam();
    Dummy(0, c.monsterAttack);
    Player::playerDefense = c.playerDefense;
    Player::playerMaxHealth = c.maxHealth;
    // Far above the maximum, so that no hit here defeats the player and a revival cannot hide the
    // loss.
    Player::playerCurrentHealth = 1'000'000;
    battle->Gwgj();
    EXPECT_EQ(Player::playerCurrentHealth, BigInt(1'000'000 - c.damage));
}

INSTANTIATE_TEST_SUITE_P(Cases, MonsterHit,
                         ::testing::Values(MonsterHitCase{50, 100, 1000, 100}, MonsterHitCase{50, 100, 5, 1},
                                           MonsterHitCase{1000, 100, 1000, 900},
                                           MonsterHitCase{100, 100, 9, 1}),
                         [](const auto& info) {
                             const MonsterHitCase& c = info.param;
                             return CaseName("attack", c.monsterAttack, "defense", c.playerDefense, "health",
                                             c.maxHealth);
                         });

TEST_F(BattleTest, ThornsAnswerWithThePlayersDefenseAndNeverKillOnTheirOwn) {
    Player::SetAdditionalThornsDamage(50);
    Player::playerDefense = 300;
    Monster& monster = Dummy(0, 10);
    monster.currentHealth = 100;
    battle->Gwgj();
    // Thorns return 50% of 300 = 150, which takes the monster from 100 to -50.
    EXPECT_EQ(monster.currentHealth, -50);
    EXPECT_EQ(battle->currentMonster.get(), &monster) << "the kill waits for the next player attack";
}

TEST_F(BattleTest, ADefeatedPlayerIsRevivedAndTheMonsterHealed) {
    Monster& monster = Dummy(0, 150);
    monster.currentHealth = 10;
    Player::playerCurrentHealth = 100;
    // The hit takes at least a tenth of the maximum, 100, which is all the health the player has
    // left, so defeat is certain.
    battle->Gwgj();
    EXPECT_EQ(Player::playerCurrentHealth, Player::playerMaxHealth);
    EXPECT_EQ(monster.currentHealth, monster.maxHealth);
    const auto& logs = battle->BattleLogs();
    // The log is newest first, so the revival was logged before the defeat.
    EXPECT_EQ(logs[0], "<color=purple>玩家被击败了！</color>");
    EXPECT_EQ(logs[1], "<color=green>玩家已复活，生命值恢复满</color>");
}

TEST_F(BattleTest, ALongFrameGivesOneAttackEachAndResetsBothTimers) {
    Monster& monster = Dummy(100, 200);
    BigInt before = monster.currentHealth;
    // Three seconds cover three intervals of one second, yet each side strikes once and the timers
    // go to 0 instead of keeping the time left over.
    scene.Tick(3.0f);
    EXPECT_EQ(before - monster.currentHealth, 100);
    EXPECT_EQ(Player::playerCurrentHealth, 900);
    EXPECT_EQ(battle->playerAttackTimer, 0);
    EXPECT_EQ(battle->monsterAttackTimer, 0);
}

TEST_F(BattleTest, AMonsterKilledInAFrameDoesNotAttackInIt) {
    battle->currentMonster->currentHealth = 1;
    Player::playerCurrentHealth = 500;
    // One second is enough for both sides to strike. The player goes first, and the kill brings in
    // a new monster, which heals the player and leaves the monster's timer at 0.
    scene.Tick(1.0f);
    EXPECT_EQ(Player::playerCurrentHealth, Player::playerMaxHealth) << "healed by the next monster, not hit";
    EXPECT_EQ(battle->monsterAttackTimer, 0);
}

TEST_F(BattleTest, TheComboStrikesTwiceAsOftenAsItsPercentage) {
    // A draw below the percentage gives the second strike: at 40, a draw of 39 strikes twice and a
    // draw of 40 only once.
    for (auto [combo, draw, hits] : {std::tuple{0, 0, 1}, {100, 99, 2}, {40, 39, 2}, {40, 40, 1}}) {
        ScriptedRandom random;
        random.ranges = {draw};
        UseDraws(random);
        Player::SetAdditionalCriticalStrike(combo);
        Monster& monster = Dummy(100);
        BigInt before = monster.currentHealth;
        scene.Tick(1.0f);
        EXPECT_EQ((before - monster.currentHealth) / 100, hits) << "combo " << combo << " draw " << draw;
    }
}

TEST_F(BattleTest, AttackSpeedChangesBothIntervalsWithinItsLimits) {
    battle->DecreaseAttackSpeed();
    EXPECT_EQ(BattleSystem::attackSpeedMultiplier, 1);
    battle->IncreaseAttackSpeed();
    EXPECT_EQ(battle->playerAttackInterval, 0.5f);
    EXPECT_EQ(battle->monsterAttackInterval, 0.5f);
    // Comparing sizes can reveal a new message only while the log is short of its limit of 100.
    size_t logged = battle->BattleLogs().size();
    battle->IncreaseAttackSpeed();
    EXPECT_EQ(BattleSystem::attackSpeedMultiplier, 2);
    EXPECT_EQ(battle->BattleLogs().size(), logged) << "at the limit nothing is said";
    BattleSystem::attackSpeedMultiplierMax = 3;
    battle->IncreaseAttackSpeed();
    EXPECT_FLOAT_EQ(battle->playerAttackInterval, 1.0f / 3);
    EXPECT_EQ(TextOf("uiText_gjsd"), "攻击速度：x3");
    EXPECT_EQ(NewestLog(), "<color=white>攻击速度提升至 3 倍</color>");
}

TEST_F(BattleTest, AMultiplierBelowOneFightsAtBaseSpeedAndIsShownAsItStands) {
    BattleSystem::attackSpeedMultiplier = -1;
    // The click takes the multiplier from -1 to 0, by which the base interval cannot usefully be
    // divided, so the intervals stay at 1 second.
    scene.FindObject("increaseAttackSpeedButton")->GetComponent<Button>()->Click();
    EXPECT_EQ(BattleSystem::attackSpeedMultiplier, 0);
    EXPECT_EQ(battle->playerAttackInterval, 1.0f);
    EXPECT_EQ(battle->monsterAttackInterval, 1.0f);
    EXPECT_EQ(TextOf("uiText_gjsd"), "攻击速度：x0");
    EXPECT_EQ(NewestLog(), "<color=white>攻击速度提升至 0 倍</color>");

    Monster& monster = Dummy(100);
    BigInt before = monster.currentHealth;
    scene.Tick(1.0f);
    EXPECT_EQ(before - monster.currentHealth, 100) << "the fight goes on";
}

TEST_F(BattleTest, NewMonstersHealAndRestartWhileASelectionDoesNeither) {
    Player::playerCurrentHealth = 10;
    battle->playerAttackTimer = 0.5f;
    battle->Se(MonsterType::Gold, MonsterRank::Warrior, 3);
    EXPECT_EQ(Player::playerCurrentHealth, 10);
    EXPECT_EQ(battle->playerAttackTimer, 0.5f);
    EXPECT_EQ(battle->selectableMonsterRank, MonsterRank::Warrior);
    EXPECT_EQ(battle->currentMonster->level, 3);

    battle->CreateNewMonster(MonsterType::Wind, MonsterRank::God, 7);
    EXPECT_EQ(Player::playerCurrentHealth, 1000);
    EXPECT_EQ(battle->playerAttackTimer, 0);
    EXPECT_EQ(NewestLog(), "<color=white>出现了一个等级 7 的 <color=purple>神级Wind</color> ！</color>");
    EXPECT_EQ(battle->selectableMonsterType, MonsterType::Gold) << "the selection stays";
}

TEST_F(BattleTest, BaseStatsComeFromStatPointsAndEquipmentTotals) {
    Player::strength = 3;
    Player::endurance = 2;
    Player::vitality = 4;
    Player::additionalAttack = 50;
    // Set below the maximum because the recalculation also refills health, here to the new maximum
    // of 3000.
    Player::playerCurrentHealth = 10;
    battle->CalculatePlayerStats();
    EXPECT_EQ(Player::playerAttack, 550);
    EXPECT_EQ(Player::playerDefense, 200);
    EXPECT_EQ(Player::playerMaxHealth, 3000);
    EXPECT_EQ(Player::playerCurrentHealth, 3000);
}

TEST_F(BattleTest, WithoutAMonsterBothAttacksDoNothingButTheRatesAreStillRecomputed) {
    battle->currentMonster.reset();
    Monster::zbxs = 50;
    // The attack has no monster to hit, yet it still works out the rate from the new zbxs.
    battle->Wjgj();
    EXPECT_FLOAT_EQ(Monster::commondl, 0.12f);
    battle->Gwgj();
    scene.Tick(1.0f);
    EXPECT_EQ(Player::playerCurrentHealth, 1000);
    EXPECT_EQ(battle->playerAttackTimer, 0);
}

}  // namespace
