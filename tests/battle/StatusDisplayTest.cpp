/*
 * Checks what the status panels and health bars show after UpdateDisplay. The tests write straight
 * into the static player and monster fields or into the current monster, call UpdateDisplay, and
 * read the texts back by object name and the bars by value. The order counts: a write made after
 * the call stays invisible until the next one. The last test makes random changes and compares the
 * panels with WrittenAfresh, a second and plainer writing of the same texts that serves as the
 * model.
 */
#include "BattleFixture.h"

#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/Color.h"
#include "equipment/Equipment.h"

namespace {

// The line of a panel text that starts with the given label.
std::string LineOf(const std::string& text, const std::string& label) {
    // The result starts at the label itself, so anything before it on the line is cut: the
    // indentation, or an opening colour tag, which is why a rarity line comes back with only its
    // closing tag. The first match counts, so a label must not occur earlier in the panel. A
    // missing label gives an empty string, and a last line without a newline runs to the end of
    // the text.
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
    // The limit applies to the magnitude, so -9999 stays plain just as 9999 does, and -10000
    // changes form together with 10000. From there on three digits are kept, and 123456 reads
    // 1.23e5.
    for (auto [gold, shown] : {Case{9999, "9999"}, Case{10000, "1.00e4"}, Case{123456, "1.23e5"},
                               Case{-50, "-50"}, Case{-9999, "-9999"}, Case{-10000, "-1.00e4"}}) {
        Player::playerGold = gold;
        battle->UpdateDisplay();
        EXPECT_EQ(LineOf(TextOf("uiText_PlayerLevel"), "金币"), std::string("金币：") + shown);
    }
    // The caption shows a negative health as it stands, while the bar for the same value stops at
    // zero.
    Player::playerCurrentHealth = -50;
    battle->UpdateDisplay();
    EXPECT_EQ(TextOf("uiText_PlayerHealth"), " -50/1000");
}

// The star stones stand under the gold, as big numbers do on this screen.
TEST_F(BattleTest, TheStarStonesHeldShowUnderTheGold) {
    for (auto [stones, shown] : {std::pair{0, "0"}, std::pair{12, "12"}, std::pair{123456, "1.23e5"}}) {
        Player::palayerstar = stones;
        battle->UpdateDisplay();
        EXPECT_EQ(TextOf("uiText_palayerstar"), std::string("    升星石：") + shown);
    }
}

// The texts are made when read, from the values as UpdateDisplay found them.
TEST_F(BattleTest, TheDisplayShowsWhatItFoundWhenItWasUpdatedHoweverLateItIsRead) {
    Player::playerGold = 123;
    Player::playerCurrentHealth = 250;
    battle->UpdateDisplay();
    Player::playerGold = 456;
    Player::playerCurrentHealth = 1000;
    // Gold, health and a percentage behind a setter have now all changed since the update. None of
    // them may show in the texts read next, even though those texts are put together only when
    // read.
    Player::SetAdditionalPierceArmor(40);
    EXPECT_EQ(LineOf(TextOf("uiText_PlayerLevel"), "金币"), "金币：123");
    EXPECT_EQ(LineOf(TextOf("uiText_PlayerLevel"), "穿甲"), "穿甲：0%");
    EXPECT_EQ(TextOf("uiText_PlayerHealth"), " 250/1000");
    EXPECT_FLOAT_EQ(battle->playerHealthBar->Value(), 0.25f);
    battle->UpdateDisplay();
    EXPECT_EQ(LineOf(TextOf("uiText_PlayerLevel"), "金币"), "金币：456");
    EXPECT_FLOAT_EQ(battle->playerHealthBar->Value(), 1.0f);
}

TEST_F(BattleTest, PercentagesShowTheirClampedReadings) {
    // The readings are held within 0 to 100: 250 shows as 100, -3 shows as 0, and 57 passes
    // through unchanged.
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
    // The overall factor of 10 is added to three factors that are still 0, so each of their lines
    // reads 10%. The speed line shows the maximum multiplier, not the current one.
    EXPECT_EQ(TextOf("uiText_dqzjText"),
              "当前加成：\n全装备掉落概率：10%\n套装概率增加：10%\n副属性概率增加：10%\n攻击速度：2倍\n");
    // The common chance starts at 8 percent, is raised by a tenth to 8.8 and is stored as a
    // fraction, 0.088.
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
    // The last two cases are the edges: 1150 of 1000 stops at a full bar, and 0 of 0 gives an
    // empty bar instead of a division by zero.
    for (auto [current, maximum, fraction] :
         {Case{500, 1000, 0.5f}, Case{-50, 1000, 0.0f}, Case{1150, 1000, 1.0f}, Case{0, 0, 0.0f}}) {
        Player::playerCurrentHealth = current;
        Player::playerMaxHealth = maximum;
        battle->UpdateDisplay();
        EXPECT_FLOAT_EQ(battle->playerHealthBar->Value(), fraction) << current << "/" << maximum;
    }
    // BigInt division drops the remainder, so this is an exact quarter only for a maximum that
    // divides by four.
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
    // This is an exact comparison, unlike the others here: the bar has to hold the very float that
    // 1.0f / 3 gives, not a neighbour.
    EXPECT_EQ(battle->playerHealthBar->Value(), 1.0f / 3);
    EXPECT_GT(battle->monsterHealthBar->Value(), 0.0f) << "one health left is not an empty bar";
    EXPECT_FLOAT_EQ(battle->monsterHealthBar->Value(), 1 / 1.6e14f);

    // 10^400 is beyond the largest double, about 1.8e308. Converting both numbers first would
    // divide infinity by infinity and give NaN, so the share has to be brought into range before
    // it becomes floating point.
    BigInt beyondDouble = BigInt::Pow(10, 400);
    monster.maxHealth = beyondDouble;
    monster.currentHealth = beyondDouble / 3;
    battle->UpdateDisplay();
    EXPECT_FLOAT_EQ(battle->monsterHealthBar->Value(), 1.0f / 3);
}

// Every text as the status display has always written it, from scratch.
std::map<std::string, std::string> WrittenAfresh(const BattleSystem& battle) {
    // Reads the live fields at the moment of the call, so it matches the display only when nothing
    // was written since UpdateDisplay. The keys are the object names the test looks up, and a text
    // without an entry here is not compared.
    const Monster& monster = *battle.currentMonster;
    auto large = [](const BigInt& value) { return FormatLargeNumber(value); };
    std::string chances = "装备掉落概率：\n";
    // Indexed by the numeric value of EquipmentRarity, so the order must follow the enum, and the
    // array needs an entry for each of its values or the loop below reads past the end.
    const float* rarityChances[] = {&Monster::commondl,     &Monster::uncommondl, &Monster::superiordl,
                                    &Monster::raredl,       &Monster::epicdl,     &Monster::legendarydl,
                                    &Monster::transcendendl};
    for (int i = 0; i < EnumCount<EquipmentRarity>; ++i) {
        auto rarity = static_cast<EquipmentRarity>(i);
        chances += Format("<color=#{0}>{1}：{2}%</color>\n",
                          ColorToHex(Equipment::GetColorByEquipmentRarity(rarity)),
                          Equipment::GetNameByEquipmentRarity(rarity), *rarityChances[i] * 100);
    }
    chances += Format("套装概率：{0}%\n", Monster::chestplatedl1 * 100);
    chances += Format("副属性概率：{0}%", Monster::chestplatedl * 100);
    return {
        {"uiText_PlayerLevel", "    人物属性: \n    等级: " + large(Player::playerLevel) + "\n    生命：" +
                                   large(Player::playerCurrentHealth) + "/" + large(Player::playerMaxHealth) +
                                   "\n    攻击：" + large(Player::playerAttack) + "\n    防御：" +
                                   large(Player::playerDefense) + "\n" +
                                   Format("    穿甲：{0}%\n", Player::AdditionalPierceArmor()) +
                                   Format("    额外伤害:{0}%\n", Player::AdditionalExtraDamage()) +
                                   Format("    吸血:{0}%\n", Player::AdditionalLifeSteal()) +
                                   Format("    反伤:{0}%\n", Player::AdditionalThornsDamage()) +
                                   Format("    增伤:{0}%\n", Player::AdditionalDamageReduction()) +
                                   Format("    连击:{0}%\n", Player::AdditionalCriticalStrike()) +
                                   "    经验：" + large(Player::playerExp) + "/" +
                                   large(Player::playerMaxExp) + "\n    金币：" + large(Player::playerGold)},
        {"uiText_palayerstar", "    升星石：" + large(Player::palayerstar)},
        {"uiText_AvailableStatPoints", "    可分配属性点：" + large(Player::availableStatPoints) +
                                           "\n    攻击属性点：" + large(Player::strength) +
                                           "\n    防御属性点：" + large(Player::endurance) +
                                           "\n    生命属性点：" + large(Player::vitality)},
        {"uiText_MonsterLevel", "    怪物属性\n    等级：" + large(monster.level) + "\n    生命：" +
                                    large(monster.currentHealth) + "/" + large(monster.maxHealth) +
                                    "\n    攻击：" + large(monster.attack) + "\n    防御：" +
                                    large(monster.defense) + "\n    掉落金币：" + large(monster.goldReward) +
                                    "\n    掉落经验：" + large(monster.expReward)},
        {"uiText_zbglText", chances},
        {"uiText_dqzjText", "当前加成：\n" + Format("全装备掉落概率：{0}%\n", Monster::zbxs + Monster::Dlxs) +
                                Format("套装概率增加：{0}%\n", Monster::tzxs + Monster::Dlxs) +
                                Format("副属性概率增加：{0}%\n", Monster::fsxxs + Monster::Dlxs) +
                                Format("攻击速度：{0}倍\n", BattleSystem::attackSpeedMultiplierMax)},
        {"uiText_gjsd", Format("攻击速度：X{0}", BattleSystem::attackSpeedMultiplier)},
        {"uiText_PlayerHealth",
         Format(" {0}/{1}", large(Player::playerCurrentHealth), large(Player::playerMaxHealth))},
        {"uiText_MonsterHealth", Format(" {0}/{1}", large(monster.currentHealth), large(monster.maxHealth))},
    };
}

// The texts are made when read, from what UpdateDisplay found; every text reads as written from scratch,
// whatever changed, and whatever else wrote to a text meanwhile.
TEST_F(BattleTest, TheStatusTextsAlwaysReadAsWrittenAfresh) {
    // With a fixed seed a failure comes back at the same step. std::mt19937 gives the same
    // sequence with every standard library, and a plain modulo keeps it so, whereas the results of
    // std::uniform_int_distribution may differ between libraries.
    std::mt19937 draws(7);
    auto pick = [&](int count) { return static_cast<int>(draws() % static_cast<unsigned>(count)); };
    // The values lie on both sides of the change to scientific form at 10000, with zero, negatives
    // and two numbers too large for 64 bits.
    const std::vector<BigInt> numbers = {
        0, 1, -50, 9999, 10000, 123456, BigInt::Pow(10, 40), -BigInt::Pow(7, 30)};
    // 0.0f and -0.0f compare equal, so a display that looked for changes with == would miss a step
    // from one to the other.
    const std::vector<float> fractions = {0.0f, -0.0f, 0.05f, 1.5f, 12.25f, -3.0f};
    std::vector<BigInt*> shown = {
        &Player::playerLevel,  &Player::playerCurrentHealth, &Player::playerMaxHealth,
        &Player::playerAttack, &Player::playerDefense,       &Player::playerExp,
        &Player::playerMaxExp, &Player::playerGold,          &Player::availableStatPoints,
        &Player::strength,     &Player::endurance,           &Player::vitality,
        &Player::palayerstar};
    // The pointers collected below reach into this monster and hold only while it exists. The loop
    // never ticks the scene, where a kill would put another monster in its place.
    Monster& monster = *battle->currentMonster;
    for (BigInt* value : {&monster.level, &monster.currentHealth, &monster.maxHealth, &monster.attack,
                          &monster.defense, &monster.goldReward, &monster.expReward}) {
        shown.push_back(value);
    }
    std::vector<float*> factors = {&Monster::zbxs, &Monster::tzxs, &Monster::fsxxs, &Monster::Dlxs};
    for (int step = 0; step < 3000; ++step) {
        // Draws 4 to 7 all go to the default case, so about half of the steps change one of the
        // big numbers.
        switch (pick(8)) {
            case 0:
                *factors[pick(static_cast<int>(factors.size()))] =
                    fractions[pick(static_cast<int>(fractions.size()))];
                break;
            case 1:
                // Ranges from -100 to 199 and so goes past both ends of the clamped reading.
                Player::SetAdditionalLifeSteal(pick(300) - 100);
                break;
            case 2:
                BattleSystem::attackSpeedMultiplier = pick(5) - 1;
                break;
            case 3:
                // This write bypasses UpdateDisplay while the multiplier itself stays the same. An
                // update that skipped the text because its number had not changed would leave the
                // small x standing, where the model expects a capital X.
                battle->uiText_gjsd->SetText("攻击速度：x2");  // as the speed buttons write it
                break;
            default:
                *shown[pick(static_cast<int>(shown.size()))] =
                    numbers[pick(static_cast<int>(numbers.size()))];
        }
        battle->UpdateDisplay();
        for (const auto& [name, text] : WrittenAfresh(*battle)) {
            ASSERT_EQ(TextOf(name.c_str()), text) << name << " at step " << step;
        }
    }
}

}  // namespace
