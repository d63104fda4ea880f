/*
 * Checks the names of the equipment sets and the bonus that GetSetBonus grants for a set, a number
 * of worn pieces and a rarity. Bonuses step up at two, four and six pieces. The sets differ in the
 * shape of their answer: five give one entry whose value grows, the Normal set adds entries, and
 * types without a set give an empty list.
 */
#include <gtest/gtest.h>

#include <array>

#include "equipment/SetBonus.h"
#include "support/CaseName.h"

TEST(SetNames, TheSixSetsAndNothingForOtherTypes) {
    // Ints let the table hold numbers such as -1 that are cast to MonsterType; whatever is not one
    // of the six sets gets an empty name.
    const std::vector<std::pair<int, std::string_view>> cases{
        {0, "普通套装"}, {1, "金币套装"}, {2, "经验套装"}, {3, "伤害套装"}, {4, "防御套装"}, {5, "生命套装"},
        {6, ""},         {8, ""},         {12, ""},        {13, ""},        {-1, ""}};
    for (const auto& [value, name] : cases) {
        EXPECT_EQ(SetBonus::GetSetTypeNameByMonsterType(static_cast<MonsterType>(value)), name) << value;
    }
}

struct SingleKeyCase {
    MonsterType set;
    EquipmentRarity rarity;
    std::string_view label;
    // Odd counts repeat the value before them, since three pieces reach no new threshold, and
    // seven count as six.
    std::array<long, 8> byCount;  // the value worn with 0 .. 7 pieces
};

class SingleKeySets : public testing::TestWithParam<SingleKeyCase> {};

// These sets always answer their one label, 0 below two pieces.
TEST_P(SingleKeySets, AnswerOneEntryAtEveryCount) {
    const SingleKeyCase& c = GetParam();
    for (int count = 0; count < 8; ++count) {
        // Compares the whole list, so a second entry would fail, and so would an empty list at 0
        // or 1 pieces, where the label must still come with the value 0.
        EXPECT_EQ(SetBonus::GetSetBonus(c.set, count, c.rarity), (StatList{{c.label, c.byCount[count]}}))
            << "pieces " << count;
    }
    // Counts outside the table are clamped in effect: -1 acts like no pieces, 100 like six.
    EXPECT_EQ(SetBonus::GetSetBonus(c.set, -1, c.rarity), (StatList{{c.label, 0}}));
    EXPECT_EQ(SetBonus::GetSetBonus(c.set, 100, c.rarity), (StatList{{c.label, c.byCount[6]}}));
}

// Each value is the Common one times rarity + 1. Gold starts at 20, 50 and 100, so Epic (4) gives
// 100, 250 and 500; Defense starts at 3, 9 and 15, so Rare (3) gives 12, 36 and 60.
INSTANTIATE_TEST_SUITE_P(
    GoldExpDamageDefenseHealth, SingleKeySets,
    testing::Values(
        SingleKeyCase{
            MonsterType::Gold, EquipmentRarity::Common, "金币倍率", {0, 0, 20, 20, 50, 50, 100, 100}},
        SingleKeyCase{
            MonsterType::Gold, EquipmentRarity::Epic, "金币倍率", {0, 0, 100, 100, 250, 250, 500, 500}},
        SingleKeyCase{
            MonsterType::Exp, EquipmentRarity::Uncommon, "经验倍率", {0, 0, 40, 40, 100, 100, 200, 200}},
        SingleKeyCase{MonsterType::Damage, EquipmentRarity::Rare, "吸血", {0, 0, 8, 8, 20, 20, 40, 40}},
        SingleKeyCase{MonsterType::Defense, EquipmentRarity::Common, "反伤", {0, 0, 3, 3, 9, 9, 15, 15}},
        SingleKeyCase{MonsterType::Defense, EquipmentRarity::Rare, "反伤", {0, 0, 12, 12, 36, 36, 60, 60}},
        SingleKeyCase{
            MonsterType::Health, EquipmentRarity::Legendary, "额外伤害", {0, 0, 6, 6, 18, 18, 30, 30}},
        SingleKeyCase{
            MonsterType::Health, EquipmentRarity::Transcendent, "额外伤害", {0, 0, 7, 7, 21, 21, 35, 35}}),
    [](const auto& info) { return CaseName(info.param.set, info.param.rarity); });

// The Normal set adds a stat per threshold reached, scaled by 5^n.
TEST(NormalSet, GrowsByOneStatPerThreshold) {
    struct Case {
        EquipmentRarity rarity;
        int count;
        StatList bonus;
    };
    // Superior is 2, so its values are 25 times the Common ones: 250 becomes 6250. Below two
    // pieces the list is empty, not a zero entry, and entries come in threshold order: defense,
    // health, attack.
    const std::vector<Case> cases{
        {EquipmentRarity::Epic, 1, {}},
        {EquipmentRarity::Common, 0, {}},
        {EquipmentRarity::Common, 2, {{"防御", 250}}},
        {EquipmentRarity::Common, 3, {{"防御", 250}}},
        {EquipmentRarity::Common, 4, {{"防御", 250}, {"生命", 5000}}},
        {EquipmentRarity::Common, 5, {{"防御", 250}, {"生命", 5000}}},
        {EquipmentRarity::Common, 6, {{"防御", 250}, {"生命", 5000}, {"攻击", 500}}},
        {EquipmentRarity::Common, 9, {{"防御", 250}, {"生命", 5000}, {"攻击", 500}}},
        {EquipmentRarity::Superior, 6, {{"防御", 6250}, {"生命", 125000}, {"攻击", 12500}}},
        {EquipmentRarity::Transcendent, 4, {{"防御", 3906250}, {"生命", 78125000}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SetBonus::GetSetBonus(MonsterType::Normal, c.count, c.rarity), c.bonus)
            << "rarity " << static_cast<int>(c.rarity) << ", pieces " << c.count;
    }
}

TEST(ElementalSets, GrantNothing) {
    // Six pieces is the count that gives the other sets their full bonus, so an empty list here is
    // not for want of pieces.
    for (int type : {6, 8, 12, 13, -1}) {
        EXPECT_TRUE(SetBonus::GetSetBonus(static_cast<MonsterType>(type), 6, EquipmentRarity::Epic).empty())
            << type;
    }
}
