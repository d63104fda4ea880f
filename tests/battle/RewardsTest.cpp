/*
 * Runs the payout, level-up, star stone, drop and online-earnings steps of a battle, some alone
 * and some through a whole kill, and checks the player's numbers and the log. Random draws are
 * scripted where a chance decides, and the clock is set where a timestamp is stored. The
 * expectations rest on the fixture's starting values, such as a first level that costs 1000
 * experience.
 */
#include "BattleFixture.h"

namespace {

TEST_F(BattleTest, OnePayoutMayRaiseSeveralLevelsReportedOnce) {
    Player::playerCurrentHealth = 10;
    battle->currentMonster->expReward = 3500;
    battle->currentMonster->goldReward = 7;
    battle->EXPandGOLDJJ();
    battle->UPJJ();
    // The 3500 experience pays 1000 for level 2 and 2000 for level 3, which leaves 500 towards the
    // next 3000. Two levels give two stat points but a single log line.
    EXPECT_EQ(Player::playerLevel, 3);
    EXPECT_EQ(Player::playerExp, 500);
    EXPECT_EQ(Player::playerMaxExp, 3000);
    EXPECT_EQ(Player::availableStatPoints, 2);
    EXPECT_EQ(Player::playerGold, 7);
    EXPECT_EQ(Player::playerCurrentHealth, 1000) << "a level-up heals through the stat recalculation";
    EXPECT_EQ(NewestLog(), "<color=cyan>玩家升级了！当前等级: 3，获得2点属性点</color>");
    EXPECT_EQ(
        battle->BattleLogs()[1],
        "<color=white>获得 <color=orange>3500.00</color> 经验值和 <color=gold>7.00</color> 金币</color>");
    EXPECT_EQ(battle->MonsterTotalExp, 3500);
    EXPECT_EQ(battle->MonsterTotalGold, 7);
}

TEST_F(BattleTest, ExperienceExactlyAtTheThresholdLevelsOnceAndBelowItNothingHappens) {
    Player::playerExp = 1000;
    battle->UPJJ();
    EXPECT_EQ(Player::playerLevel, 2);
    EXPECT_EQ(Player::playerExp, 0);
    EXPECT_EQ(Player::playerMaxExp, 2000);

    size_t logged = battle->BattleLogs().size();
    Player::playerExp = 1999;
    Player::playerCurrentHealth = 10;
    battle->UPJJ();
    EXPECT_EQ(Player::playerLevel, 2);
    EXPECT_EQ(Player::playerCurrentHealth, 10) << "no recalculation below the threshold";
    EXPECT_EQ(battle->BattleLogs().size(), logged);
}

TEST_F(BattleTest, AStarStoneNeedsADrawStrictlyBelowTheChance) {
    ScriptedRandom random;
    UseDraws(random);
    // The first draw is the float nearest to 0.005 and wins nothing; the second lies just under it
    // and wins one stone. A comparison that let equality through would already fail after the
    // first call.
    random.values = {0.004999999888241291f, 0.0049f};
    battle->sxjj();
    EXPECT_EQ(Player::palayerstar, 0);
    battle->sxjj();
    EXPECT_EQ(Player::palayerstar, 1);
    EXPECT_EQ(NewestLog(), "<color=white>获得一个强化石</color>");
}

TEST_F(BattleTest, AKillPaysLogsAndBringsTheNextSelectedMonster) {
    ScriptedRandom random;
    UseDraws(random);
    battle->selectableMonsterLevel = 2;
    battle->currentMonster->currentHealth = 100;
    Player::playerCurrentHealth = 10;
    battle->Wjgj();
    EXPECT_EQ(Player::playerGold, 10);
    EXPECT_EQ(Player::playerExp, 100);
    EXPECT_EQ(battle->currentMonster->level, 2);
    EXPECT_EQ(Player::playerCurrentHealth, 1000);
    const auto& logs = battle->BattleLogs();
    // The log is read newest first, so these lines run backwards through the kill: the defeat,
    // then the experience, then the next monster.
    EXPECT_EQ(logs[0], "<color=white>出现了一个等级 2 的 <color=purple>奴仆级普通怪</color> ！</color>");
    EXPECT_EQ(logs[1], "<color=Brown>获得 <color=orange>100</color> 经验值</color>");
    EXPECT_EQ(logs[2], "<color=yellow>怪物被击败！</color>");
}

TEST_F(BattleTest, NoDropWhileTheMonsterStillLives) {
    // The address tells whether the monster was replaced, which equal numbers on a fresh monster
    // could hide.
    Monster* monster = battle->currentMonster.get();
    battle->zbjj();
    EXPECT_EQ(battle->currentMonster.get(), monster);
}

TEST_F(BattleTest, OnlineEarningsDivideByTheWholeSecondsOfTheMonsterInterval) {
    services.clock.Set(std::chrono::system_clock::from_time_t(1'800'000'000));
    battle->currentMonster->goldReward = 90;
    battle->currentMonster->expReward = 900;
    battle->UpdateOnlineEarnings();
    EXPECT_EQ(Player::onlineGoldPerMinute, 90);
    EXPECT_EQ(Player::lastOnlineTime, 1'800'000'000);
    // Half a second truncates to none: counted as one rather than divided by zero.
    battle->monsterAttackInterval = 0.5f;
    battle->UpdateOnlineEarnings();
    EXPECT_EQ(Player::onlineExpPerMinute, 900);
}

TEST_F(BattleTest, TheMinuteTimerSamplesOnlineEarningsOncePerMinute) {
    services.clock.Set(std::chrono::system_clock::from_time_t(1'800'000'000));
    Dummy(1'000'000);
    for (int i = 0; i < 59; ++i) {
        scene.Tick(1.0f);
    }
    // The time is still 0 after 59 ticks of one second, so nothing has been sampled yet. The
    // sixtieth tick completes the minute, stores the time and starts the timer again from 0.
    EXPECT_EQ(Player::lastOnlineTime, 0);
    scene.Tick(1.0f);
    EXPECT_GT(Player::lastOnlineTime, 0);
    EXPECT_EQ(battle->minuteTimer, 0);
}

}  // namespace
