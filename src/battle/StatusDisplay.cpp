/*
 * Turns the battle's last known numbers into the texts and bars of the battle screen. The
 * constructor gives every part a LaterWrite with the recipe for its content, Show points the parts
 * at their widgets, and Settle goes through all parts to finish what still waits. The recipes read
 * nothing but the display's Values, so a write that happens late does not need the monster or
 * player it describes. The texts share one buffer, which is cleared before each is made.
 */
#include "battle/StatusDisplay.h"

#include <cmath>

#include "core/Color.h"
#include "core/Format.h"
#include "core/ProgressBar.h"
#include "core/Text.h"
#include "equipment/Equipment.h"

namespace {
// Current over maximum health for a bar, to the bar's full precision for numbers of any size:
// a monster at 1 of 1.6e14 health still shows its sliver.
float Fraction(const BigInt& current, const BigInt& maximum) {
    // Keeps an empty or negative maximum out of the divisions below and shows negative health as
    // an empty bar.
    if (maximum <= 0 || current <= 0) {
        return 0;
    }
    double whole = static_cast<double>(maximum);
    // The division is done in double and narrowed afterwards, so 1 of 1.6e14 comes out as 6.25e-15
    // instead of 0.
    if (std::isfinite(whole)) {
        return static_cast<float>(static_cast<double>(current) / whole);
    }
    // Beyond the range of double: a scale that keeps every share a float can show.
    static const BigInt SCALE = BigInt::Pow(2, 200);
    // Scaled up before the whole-number division, which would otherwise turn every share below 1
    // into 0. Half of the maximum gives 2^199, and dividing by 2^200 yields 0.5.
    BigInt scaled = BigInt::Max(current, 0) * SCALE / maximum;
    return static_cast<float>(static_cast<double>(scaled) / static_cast<double>(SCALE));
}

// "<color=#RRGGBBAA>传说：", the start of a rarity's line of drop chances, in the rarity's colour.
const std::string& RarityLabel(int rarity) {
    // Built once, on the first call, and kept, so the returned reference stays valid. The index is
    // not checked: `rarity` has to lie between 0 and EnumCount - 1, and the enum's values have to
    // run from 0 without gaps. The colour tag is left open for the caller to close.
    static const auto labels = [] {
        std::array<std::string, EnumCount<EquipmentRarity>> made;
        for (int i = 0; i < EnumCount<EquipmentRarity>; ++i) {
            auto each = static_cast<EquipmentRarity>(i);
            made[i] = Format("<color=#{0}>{1}：", ColorToHex(Equipment::GetColorByEquipmentRarity(each)),
                             Equipment::GetNameByEquipmentRarity(each));
        }
        return made;
    }();
    return labels[rarity];
}

// Text, then a number as FormatLargeNumber writes it.
void AddLarge(std::string& text, std::string_view before, const BigInt& value) {
    text += before;
    text += FormatLargeNumber(value);
}

// Writes a text made by `make` from the display's values into the widget, a Text.
LaterWrite TextOf(std::string& made, const StatusDisplay::Values& values,
                  void (*make)(const StatusDisplay::Values&, std::string&)) {
    // Holds references to the buffer and the values, not copies, so the text shows the numbers as
    // they stand when the write runs. Both have to outlive the LaterWrite, and the widget has to
    // be a Text because the cast is unchecked.
    return LaterWrite([&made, &values, make](Widget& widget) {
        // The Write functions append, so whatever an earlier text left in the shared buffer has to
        // go first.
        made.clear();
        make(values, made);
        static_cast<Text&>(widget).SwapText(made);
    });
}

void WriteHealth(const BigInt& current, const BigInt& maximum, std::string& text) {
    AddLarge(text, " ", current);
    AddLarge(text, "/", maximum);
}
}  // namespace

// The recipes are bound to this object's own members, so they are tied to its address; a copy that
// took them over would still read the old object. No value is read at this point.
StatusDisplay::StatusDisplay()
    : playerPanel(TextOf(made, values, WritePlayerPanel)),
      starStones(
          TextOf(made, values,
                 [](const Values& v, std::string& text) { AddLarge(text, "    升星石：", v.starStones); })),
      statPoints(TextOf(made, values, WriteStatPoints)),
      monsterPanel(TextOf(made, values, WriteMonsterPanel)),
      dropChances(TextOf(made, values, WriteDropChances)),
      bonuses(TextOf(made, values, WriteBonuses)),
      attackSpeed(
          TextOf(made, values,
                 [](const Values& v, std::string& text) { text = Format("攻击速度：X{0}", v.speed); })),
      playerHealth(
          TextOf(made, values,
                 [](const Values& v, std::string& text) { WriteHealth(v.health, v.maxHealth, text); })),
      monsterHealth(TextOf(made, values,
                           [](const Values& v, std::string& text) {
                               WriteHealth(v.monsterHealth, v.monsterMaxHealth, text);
                           })),
      playerBar([this](Widget& bar) {
          // Reads the values when the bar is written, and relies on the widget being a
          // ProgressBar.
          static_cast<ProgressBar&>(bar).SetValue(Fraction(values.health, values.maxHealth));
      }),
      monsterBar([this](Widget& bar) {
          static_cast<ProgressBar&>(bar).SetValue(Fraction(values.monsterHealth, values.monsterMaxHealth));
      }) {}

// A new part needs four things: its recipe in the constructor, its widget in Widgets, a line here
// and an entry in the list in Settle.
void StatusDisplay::Show(const Widgets& widgets) {
    playerPanel.Into(widgets.playerPanel);
    starStones.Into(widgets.starStones);
    statPoints.Into(widgets.statPoints);
    monsterPanel.Into(widgets.monsterPanel);
    dropChances.Into(widgets.dropChances);
    bonuses.Into(widgets.bonuses);
    attackSpeed.Into(widgets.attackSpeed);
    playerHealth.Into(widgets.playerHealth);
    monsterHealth.Into(widgets.monsterHealth);
    playerBar.Into(widgets.playerBar);
    monsterBar.Into(widgets.monsterBar);
}

// BattleSystem::OnDestroy calls this while the display still exists, since the waiting writes read
// its values. A part left out of the list would keep its write waiting.
void StatusDisplay::Settle() {
    for (LaterWrite* part : {&playerPanel, &starStones, &statPoints, &monsterPanel, &dropChances, &bonuses,
                             &attackSpeed, &playerHealth, &monsterHealth, &playerBar, &monsterBar}) {
        part->Settle();
    }
}

void StatusDisplay::WritePlayerPanel(const Values& v, std::string& text) {
    static constexpr const char* PERCENT_LINES[] = {"    穿甲：{0}%\n", "    额外伤害:{0}%\n",
                                                    "    吸血:{0}%\n",  "    反伤:{0}%\n",
                                                    "    增伤:{0}%\n",  "    连击:{0}%\n"};
    AddLarge(text, "    人物属性: \n    等级: ", v.level);
    AddLarge(text, "\n    生命：", v.health);
    AddLarge(text, "/", v.maxHealth);
    AddLarge(text, "\n    攻击：", v.attack);
    AddLarge(text, "\n    防御：", v.defense);
    text += "\n";
    // Entry i is printed with line i of PERCENT_LINES, so the percentages have to be filled in
    // that same order, and there may be no more than six of them.
    for (size_t i = 0; i < v.percentages.size(); ++i) {
        text += Format(PERCENT_LINES[i], v.percentages[i]);
    }
    AddLarge(text, "    经验：", v.exp);
    AddLarge(text, "/", v.maxExp);
    AddLarge(text, "\n    金币：", v.gold);
}

// The labels follow what CalculatePlayerStats does with the points: strength feeds attack,
// endurance feeds defense and vitality feeds health.
void StatusDisplay::WriteStatPoints(const Values& v, std::string& text) {
    AddLarge(text, "    可分配属性点：", v.statPoints);
    AddLarge(text, "\n    攻击属性点：", v.strength);
    AddLarge(text, "\n    防御属性点：", v.endurance);
    AddLarge(text, "\n    生命属性点：", v.vitality);
}

void StatusDisplay::WriteMonsterPanel(const Values& v, std::string& text) {
    AddLarge(text, "    怪物属性\n    等级：", v.monsterLevel);
    AddLarge(text, "\n    生命：", v.monsterHealth);
    AddLarge(text, "/", v.monsterMaxHealth);
    AddLarge(text, "\n    攻击：", v.monsterAttack);
    AddLarge(text, "\n    防御：", v.monsterDefense);
    AddLarge(text, "\n    掉落金币：", v.monsterGold);
    AddLarge(text, "\n    掉落经验：", v.monsterExp);
}

void StatusDisplay::WriteDropChances(const Values& v, std::string& text) {
    text += "装备掉落概率：\n";
    // dropPercents needs an entry for every rarity, in the order of the enum.
    for (int i = 0; i < EnumCount<EquipmentRarity>; ++i) {
        text += RarityLabel(i);
        // Closes the colour that RarityLabel opened; without it the colour would run on into the
        // following lines.
        text += Format("{0}%</color>\n", v.dropPercents[i]);
    }
    text += Format("套装概率：{0}%\n", v.setPercent);
    text += Format("副属性概率：{0}%", v.sidePercent);
}

void StatusDisplay::WriteBonuses(const Values& v, std::string& text) {
    text += "当前加成：\n";
    text += Format("全装备掉落概率：{0}%\n", v.allBonus);
    text += Format("套装概率增加：{0}%\n", v.setBonus);
    text += Format("副属性概率增加：{0}%\n", v.sideBonus);
    // Shows speedMax, while the attackSpeed part shows `speed`, so the two numbers may differ.
    text += Format("攻击速度：{0}倍\n", v.speedMax);
}
