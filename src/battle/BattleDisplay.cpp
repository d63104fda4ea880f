#include <cmath>

#include "battle/BattleSystem.h"
#include "core/Color.h"
#include "core/Format.h"
#include "core/ProgressBar.h"
#include "core/Text.h"
#include "equipment/Equipment.h"
#include "player/Player.h"

namespace {
void Show(Text* text, std::string value) {
    if (text) {
        text->SetText(std::move(value));
    }
}

// Current over maximum health for a bar, to the bar's full precision for numbers of any size:
// a monster at 1 of 1.6e14 health still shows its sliver.
void ShowFraction(ProgressBar* bar, const BigInt& current, const BigInt& maximum) {
    if (!bar) {
        return;
    }
    if (maximum <= 0 || current <= 0) {
        bar->SetValue(0);
        return;
    }
    double whole = static_cast<double>(maximum);
    if (std::isfinite(whole)) {
        bar->SetValue(static_cast<float>(static_cast<double>(current) / whole));
        return;
    }
    // Beyond the range of double: a scale that keeps every share a float can show.
    static const BigInt SCALE = BigInt::Pow(2, 200);
    BigInt scaled = BigInt::Max(current, 0) * SCALE / maximum;
    bar->SetValue(static_cast<float>(static_cast<double>(scaled) / static_cast<double>(SCALE)));
}

std::string HealthCaption(const BigInt& current, const BigInt& maximum) {
    return Format(" {0}/{1}", FormatLargeNumber(current), FormatLargeNumber(maximum));
}

// The drop chance of each rarity, in the order of the rarities.
const float* const RARITY_CHANCES[] = {
    &Monster::commondl, &Monster::uncommondl,  &Monster::superiordl,    &Monster::raredl,
    &Monster::epicdl,   &Monster::legendarydl, &Monster::transcendendl,
};
}  // namespace

void BattleSystem::UpdateDisplay() {
    Gailv();
    if (!currentMonster) {
        return;
    }
    const Monster& monster = *currentMonster;

    Show(uiText_PlayerLevel, "    人物属性: \n    等级: " + FormatLargeNumber(Player::playerLevel) +
                                 "\n    生命：" + FormatLargeNumber(Player::playerCurrentHealth) + "/" +
                                 FormatLargeNumber(Player::playerMaxHealth) + "\n    攻击：" +
                                 FormatLargeNumber(Player::playerAttack) + "\n    防御：" +
                                 FormatLargeNumber(Player::playerDefense) + "\n" +
                                 Format("    穿甲：{0}%\n", Player::AdditionalPierceArmor()) +
                                 Format("    额外伤害:{0}%\n", Player::AdditionalExtraDamage()) +
                                 Format("    吸血:{0}%\n", Player::AdditionalLifeSteal()) +
                                 Format("    反伤:{0}%\n", Player::AdditionalThornsDamage()) +
                                 Format("    增伤:{0}%\n", Player::AdditionalDamageReduction()) +
                                 Format("    连击:{0}%\n", Player::AdditionalCriticalStrike()) +
                                 "    经验：" + FormatLargeNumber(Player::playerExp) + "/" +
                                 FormatLargeNumber(Player::playerMaxExp) + "\n    金币：" +
                                 FormatLargeNumber(Player::playerGold));

    Show(uiText_AvailableStatPoints, "    可分配属性点：" + FormatLargeNumber(Player::availableStatPoints) +
                                         "\n    攻击属性点：" + FormatLargeNumber(Player::strength) +
                                         "\n    防御属性点：" + FormatLargeNumber(Player::endurance) +
                                         "\n    生命属性点：" + FormatLargeNumber(Player::vitality));

    Show(uiText_MonsterLevel,
         "    怪物属性\n    等级：" + FormatLargeNumber(monster.level) + "\n    生命：" +
             FormatLargeNumber(monster.currentHealth) + "/" + FormatLargeNumber(monster.maxHealth) +
             "\n    攻击：" + FormatLargeNumber(monster.attack) + "\n    防御：" +
             FormatLargeNumber(monster.defense) + "\n    掉落金币：" + FormatLargeNumber(monster.goldReward) +
             "\n    掉落经验：" + FormatLargeNumber(monster.expReward));

    std::string chances = "装备掉落概率：\n";
    for (int i = 0; i < EnumCount<EquipmentRarity>; ++i) {
        auto rarity = static_cast<EquipmentRarity>(i);
        chances += Format("<color=#{0}>{1}：{2}%</color>\n",
                          ColorToHex(Equipment::GetColorByEquipmentRarity(rarity)),
                          Equipment::GetNameByEquipmentRarity(rarity), *RARITY_CHANCES[i] * 100);
    }
    chances += Format("套装概率：{0}%\n", Monster::chestplatedl1 * 100);
    chances += Format("副属性概率：{0}%", Monster::chestplatedl * 100);
    Show(uiText_zbglText, std::move(chances));

    Show(uiText_dqzjText, "当前加成：\n" + Format("全装备掉落概率：{0}%\n", Monster::zbxs + Monster::Dlxs) +
                              Format("套装概率增加：{0}%\n", Monster::tzxs + Monster::Dlxs) +
                              Format("副属性概率增加：{0}%\n", Monster::fsxxs + Monster::Dlxs) +
                              Format("攻击速度：{0}倍\n", attackSpeedMultiplierMax));

    Show(uiText_gjsd, Format("攻击速度：X{0}", attackSpeedMultiplier));
    Show(uiText_PlayerHealth, HealthCaption(Player::playerCurrentHealth, Player::playerMaxHealth));
    Show(uiText_MonsterHealth, HealthCaption(monster.currentHealth, monster.maxHealth));
    ShowFraction(playerHealthBar, Player::playerCurrentHealth, Player::playerMaxHealth);
    ShowFraction(monsterHealthBar, monster.currentHealth, monster.maxHealth);
}
