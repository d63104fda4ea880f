#include "BattleFixture.h"

namespace {

// The line of a panel text that starts with the given label.
std::string LineOf(const std::string& text, const std::string& label) {
    size_t at = text.find(label);
    if (at == std::string::npos) {
        return "";
    }
    size_t end = text.find('\n', at);
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

TEST_F(BattleTest, BigNumbersTurnScientificFromTenThousandBothWays) {
    struct Case {
        long long gold;
        const char* shown;
    };
    for (auto [gold, shown] : {Case{9999, "9999"}, Case{10000, "1.00e4"}, Case{123456, "1.23e5"},
                               Case{-50, "-50"}, Case{-9999, "-9999"}, Case{-10000, "-1.00e4"}}) {
        Player::playerGold = gold;
        battle->UpdateDisplay();
        EXPECT_EQ(LineOf(TextOf("uiText_PlayerLevel"), "金币"), std::string("金币：") + shown);
    }
    Player::playerCurrentHealth = -50;
    battle->UpdateDisplay();
    EXPECT_EQ(TextOf("uiText_PlayerHealth"), " -50/1000");
}

TEST_F(BattleTest, PercentagesShowTheirClampedReadings) {
    Player::SetAdditionalPierceArmor(250);
    Player::SetAdditionalLifeSteal(-3);
    Player::SetAdditionalCriticalStrike(57);
    battle->UpdateDisplay();
    const std::string& panel = TextOf("uiText_PlayerLevel");
    EXPECT_EQ(LineOf(panel, "穿甲"), "穿甲：100%");
    EXPECT_EQ(LineOf(panel, "吸血"), "吸血:0%");
    EXPECT_NE(panel.find("    连击:57%\n    经验：0/1000\n"), std::string::npos)
        << "no blank line before experience";
}

TEST_F(BattleTest, TheOverallFactorRaisesEveryChanceAndShowsInEachBonusLine) {
    Monster::Dlxs = 10;
    battle->UpdateDisplay();
    EXPECT_EQ(TextOf("uiText_dqzjText"),
              "当前加成：\n全装备掉落概率：10%\n套装概率增加：10%\n副属性概率增加：10%\n攻击速度：2倍\n");
    EXPECT_FLOAT_EQ(Monster::commondl, 8 * 1.1f / 100);
    const std::string& chances = TextOf("uiText_zbglText");
    EXPECT_EQ(LineOf(chances, "套装概率"), "套装概率：" + Format("{0}", Monster::chestplatedl1 * 100) + "%");
    EXPECT_NE(chances.find("<color=#FFBA00FF>传说："), std::string::npos);
    // The chances are single-precision sums, shown as they come out.
    EXPECT_EQ(LineOf(chances, "精良"), "精良：6.600001%</color>");
}

TEST_F(BattleTest, HealthBarsFollowTheirCaptionsWithinZeroToOne) {
    struct Case {
        long long current, maximum;
        float fraction;
    };
    for (auto [current, maximum, fraction] :
         {Case{500, 1000, 0.5f}, Case{-50, 1000, 0.0f}, Case{1150, 1000, 1.0f}, Case{0, 0, 0.0f}}) {
        Player::playerCurrentHealth = current;
        Player::playerMaxHealth = maximum;
        battle->UpdateDisplay();
        EXPECT_FLOAT_EQ(battle->playerHealthBar->Value(), fraction) << current << "/" << maximum;
    }
    battle->currentMonster->currentHealth = battle->currentMonster->maxHealth / 4;
    battle->UpdateDisplay();
    EXPECT_FLOAT_EQ(battle->monsterHealthBar->Value(), 0.25f);
}

TEST_F(BattleTest, HealthBarsShowTheExactShareAtAnySize) {
    Player::playerCurrentHealth = 1;
    Player::playerMaxHealth = 3;
    Monster& monster = *battle->currentMonster;
    monster.currentHealth = 1;
    BigInt huge;
    ASSERT_TRUE(BigInt::TryParse("160000000000000", huge));
    monster.maxHealth = huge;
    battle->UpdateDisplay();
    EXPECT_EQ(battle->playerHealthBar->Value(), 1.0f / 3);
    EXPECT_GT(battle->monsterHealthBar->Value(), 0.0f) << "one health left is not an empty bar";
    EXPECT_FLOAT_EQ(battle->monsterHealthBar->Value(), 1 / 1.6e14f);

    BigInt beyondDouble = BigInt::Pow(10, 400);
    monster.maxHealth = beyondDouble;
    monster.currentHealth = beyondDouble / 3;
    battle->UpdateDisplay();
    EXPECT_FLOAT_EQ(battle->monsterHealthBar->Value(), 1.0f / 3);
}

}  // namespace
