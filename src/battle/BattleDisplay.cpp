#include <array>
#include <cmath>

#include "battle/BattleSystem.h"
#include "battle/StatusText.h"
#include "core/Color.h"
#include "core/Format.h"
#include "core/ProgressBar.h"
#include "core/Text.h"
#include "equipment/Equipment.h"
#include "player/Player.h"

namespace {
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

// " 600/1000": the caption inside a health bar.
void ShowHealth(StatusText& caption, Text* text, const BigInt& current, const BigInt& maximum) {
    caption.Begin().AddLarge(" ", current).AddLarge("/", maximum).ShowIn(text);
}

// The drop chance of each rarity, in the order of the rarities.
const float* const RARITY_CHANCES[] = {
    &Monster::commondl, &Monster::uncommondl,  &Monster::superiordl,    &Monster::raredl,
    &Monster::epicdl,   &Monster::legendarydl, &Monster::transcendendl,
};

// "<color=#RRGGBBAA>传说：", the start of a rarity's line of drop chances, in the rarity's colour.
const std::string& RarityLabel(EquipmentRarity rarity) {
    static const auto labels = [] {
        std::array<std::string, EnumCount<EquipmentRarity>> made;
        for (int i = 0; i < EnumCount<EquipmentRarity>; ++i) {
            auto each = static_cast<EquipmentRarity>(i);
            made[i] = Format("<color=#{0}>{1}：", ColorToHex(Equipment::GetColorByEquipmentRarity(each)),
                             Equipment::GetNameByEquipmentRarity(each));
        }
        return made;
    }();
    return labels[static_cast<int>(rarity)];
}
}  // namespace

void BattleSystem::UpdateDisplay() {
    Gailv();
    if (!currentMonster) {
        return;
    }
    const Monster& monster = *currentMonster;

    status.playerPanel.Begin()
        .AddLarge("    人物属性: \n    等级: ", Player::playerLevel)
        .AddLarge("\n    生命：", Player::playerCurrentHealth)
        .AddLarge("/", Player::playerMaxHealth)
        .AddLarge("\n    攻击：", Player::playerAttack)
        .AddLarge("\n    防御：", Player::playerDefense)
        .Add("\n")
        .AddFormat("    穿甲：{0}%\n", Player::AdditionalPierceArmor())
        .AddFormat("    额外伤害:{0}%\n", Player::AdditionalExtraDamage())
        .AddFormat("    吸血:{0}%\n", Player::AdditionalLifeSteal())
        .AddFormat("    反伤:{0}%\n", Player::AdditionalThornsDamage())
        .AddFormat("    增伤:{0}%\n", Player::AdditionalDamageReduction())
        .AddFormat("    连击:{0}%\n", Player::AdditionalCriticalStrike())
        .AddLarge("    经验：", Player::playerExp)
        .AddLarge("/", Player::playerMaxExp)
        .AddLarge("\n    金币：", Player::playerGold)
        .ShowIn(uiText_PlayerLevel);
    status.starStones.Begin().AddLarge("    升星石：", Player::palayerstar).ShowIn(uiText_palayerstar);

    status.statPoints.Begin()
        .AddLarge("    可分配属性点：", Player::availableStatPoints)
        .AddLarge("\n    攻击属性点：", Player::strength)
        .AddLarge("\n    防御属性点：", Player::endurance)
        .AddLarge("\n    生命属性点：", Player::vitality)
        .ShowIn(uiText_AvailableStatPoints);

    status.monsterPanel.Begin()
        .AddLarge("    怪物属性\n    等级：", monster.level)
        .AddLarge("\n    生命：", monster.currentHealth)
        .AddLarge("/", monster.maxHealth)
        .AddLarge("\n    攻击：", monster.attack)
        .AddLarge("\n    防御：", monster.defense)
        .AddLarge("\n    掉落金币：", monster.goldReward)
        .AddLarge("\n    掉落经验：", monster.expReward)
        .ShowIn(uiText_MonsterLevel);

    StatusText& chances = status.dropChances.Begin().Add("装备掉落概率：\n");
    for (int i = 0; i < EnumCount<EquipmentRarity>; ++i) {
        chances.Add(RarityLabel(static_cast<EquipmentRarity>(i)))
            .AddFormat("{0}%</color>\n", *RARITY_CHANCES[i] * 100);
    }
    chances.AddFormat("套装概率：{0}%\n", Monster::chestplatedl1 * 100)
        .AddFormat("副属性概率：{0}%", Monster::chestplatedl * 100)
        .ShowIn(uiText_zbglText);

    status.bonuses.Begin()
        .Add("当前加成：\n")
        .AddFormat("全装备掉落概率：{0}%\n", Monster::zbxs + Monster::Dlxs)
        .AddFormat("套装概率增加：{0}%\n", Monster::tzxs + Monster::Dlxs)
        .AddFormat("副属性概率增加：{0}%\n", Monster::fsxxs + Monster::Dlxs)
        .AddFormat("攻击速度：{0}倍\n", attackSpeedMultiplierMax)
        .ShowIn(uiText_dqzjText);

    status.attackSpeed.Begin().AddFormat("攻击速度：X{0}", attackSpeedMultiplier).ShowIn(uiText_gjsd);
    ShowHealth(status.playerHealth, uiText_PlayerHealth, Player::playerCurrentHealth,
               Player::playerMaxHealth);
    ShowHealth(status.monsterHealth, uiText_MonsterHealth, monster.currentHealth, monster.maxHealth);
    ShowFraction(playerHealthBar, Player::playerCurrentHealth, Player::playerMaxHealth);
    ShowFraction(monsterHealthBar, monster.currentHealth, monster.maxHealth);
}
