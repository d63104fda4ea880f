/*
 * Checks what an Equipment record reports about itself: its nine stats, the names and colours of
 * slot and rarity, and the text of its set. GetStats works the values out from the record's
 * fields, scaling the three main stats by rarity, stars and upgrades and passing the six side
 * values through. Names are also checked for numbers outside the enums. The tables feed
 * parameterised tests, so each row runs and fails as a test of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Color.h"
#include "equipment/Equipment.h"
#include "support/CaseName.h"

namespace {

// Returns views, not copies, so the text behind the labels must live as long as the result is
// used.
std::vector<std::string_view> LabelsOf(const StatList& stats) {
    std::vector<std::string_view> labels;
    for (const auto& entry : stats) {
        labels.push_back(entry.first);
    }
    return labels;
}

}  // namespace

TEST(EquipmentRecord, ANewItemHasNineZeroStatsInDisplayOrder) {
    Equipment item;
    // The order matters as well as the labels, because other tests here pick stats by position: 0
    // is health, 1 defense, 2 attack, and the side values begin at 3.
    StatList stats = item.GetStats();
    EXPECT_EQ(LabelsOf(stats), (std::vector<std::string_view>{"生命", "防御", "攻击", "穿甲", "额外伤害",
                                                              "吸血", "反伤", "增伤", "连击"}));
    for (const auto& [label, value] : stats) {
        EXPECT_EQ(value, 0) << label;
    }
    EXPECT_TRUE(item.id.empty());
    EXPECT_EQ(item.type, EquipmentType::Helmet);
    // A new item already names a sub attribute, although the matching value is still zero.
    EXPECT_EQ(item.subAttribute, EquipmentAttributeType::PierceArmor);
    EXPECT_EQ(item.ascendinglevelMax, 5);
}

// One row of the main stat table. Stars go into ascendinglevel and upgrades into upgradeLevel.
struct MainStatCase {
    EquipmentRarity rarity;
    int stars;
    int upgrades;
    long factor;  // what each unit of a rolled main stat is worth
};

class MainStats : public testing::TestWithParam<MainStatCase> {};

// Health, defense and attack rolled as 1, 2 and 3 show that each lands under its own label.
TEST_P(MainStats, ScaleByRarityStarsAndUpgrades) {
    const MainStatCase& c = GetParam();
    Equipment item;
    item.rarity = c.rarity;
    item.ascendinglevel = c.stars;
    item.upgradeLevel = c.upgrades;
    item.health = 1;
    item.defense = 2;
    item.attack = 3;
    StatList stats = item.GetStats();
    EXPECT_EQ(stats[0].second, BigInt(c.factor));
    EXPECT_EQ(stats[1].second, BigInt(c.factor) * 2);
    EXPECT_EQ(stats[2].second, BigInt(c.factor) * 3);
}

// The factor is (rarity + 1)^4 * (stars + 1) * (upgrades + 1), with Common as 0 and Transcendent
// as 6. Rare with 2 stars and 3 upgrades gives 4^4 * 3 * 4 = 3072. The rows with a single non-zero
// input show each part alone, the last two show that the parts multiply.
INSTANTIATE_TEST_SUITE_P(RarityStarsUpgrades, MainStats,
                         testing::Values(MainStatCase{EquipmentRarity::Common, 0, 0, 1},
                                         MainStatCase{EquipmentRarity::Uncommon, 0, 0, 16},
                                         MainStatCase{EquipmentRarity::Superior, 0, 0, 81},
                                         MainStatCase{EquipmentRarity::Rare, 0, 0, 256},
                                         MainStatCase{EquipmentRarity::Epic, 0, 0, 625},
                                         MainStatCase{EquipmentRarity::Legendary, 0, 0, 1296},
                                         MainStatCase{EquipmentRarity::Transcendent, 0, 0, 2401},
                                         MainStatCase{EquipmentRarity::Common, 2, 0, 3},
                                         MainStatCase{EquipmentRarity::Common, 0, 3, 4},
                                         MainStatCase{EquipmentRarity::Rare, 2, 3, 3 * 256 * 4},
                                         MainStatCase{EquipmentRarity::Transcendent, 5, 9, 6 * 2401 * 10}),
                         [](const auto& info) {
                             // GoogleTest needs a unique name for each row, made of letters,
                             // digits and underscores. Common occurs three times, so the rarity
                             // alone would clash; stars and upgrades tell the rows apart.
                             return CaseName(info.param.rarity, info.param.stars, "stars",
                                             info.param.upgrades, "upgrades");
                         });

TEST(EquipmentRecord, RareAttackWithStarsAndUpgradesIsExactAtAnySize) {
    Equipment item;
    item.rarity = EquipmentRarity::Rare;
    item.attack = 30;
    item.ascendinglevel = 2;
    item.upgradeLevel = 3;
    // 30 * 4^4 * 3 * 4 = 92160: the roll, Rare, two stars and three upgrades.
    EXPECT_EQ(item.GetStats()[2].second, 92160);

    BigInt huge;
    // Thirty digits do not fit in 64 bits, so the number has to be parsed from text. It serves as
    // both roll and upgrade level, which makes the product about sixty digits long; any step
    // through a built-in integer or a double would lose digits.
    ASSERT_TRUE(BigInt::TryParse("123456789012345678901234567890", huge));
    item.attack = huge;
    item.upgradeLevel = huge;
    EXPECT_EQ(item.GetStats()[2].second, huge * 3 * 256 * (huge + 1));
}

TEST(EquipmentRecord, SideValuesPassThroughUnscaled) {
    Equipment item;
    // Rarity, stars and upgrades are all raised, which would multiply a main stat by 2401 * 5 * 10
    // = 120050. A side value scaled by mistake would therefore stand out.
    item.rarity = EquipmentRarity::Transcendent;
    item.ascendinglevel = 4;
    item.upgradeLevel = 9;
    item.PierceArmor = 1;
    item.ExtraDamage = 2;
    item.LifeSteal = 10;
    item.ThornsDamage = 4;
    item.DamageReduction = 5;
    item.CriticalStrike = 6;
    StatList stats = item.GetStats();
    // Skips health, defense and attack; the remaining six must match in order as well as in value.
    StatList side(stats.begin() + 3, stats.end());
    EXPECT_EQ(side,
              (StatList{{"穿甲", 1}, {"额外伤害", 2}, {"吸血", 10}, {"反伤", 4}, {"增伤", 5}, {"连击", 6}}));
}

TEST(EquipmentNames, SlotNamesAndNoneOutsideTheSixSlots) {
    // The slots are plain ints so that 6 and -1, on either side of the six slots, can be cast to
    // the enum and tested too.
    const std::vector<std::pair<int, std::string_view>> cases{{0, "头盔"}, {1, "项链"}, {2, "手套"},
                                                              {3, "胸甲"}, {4, "腿甲"}, {5, "鞋子"},
                                                              {6, "None"}, {-1, "None"}};
    for (const auto& [value, name] : cases) {
        EXPECT_EQ(Equipment::GetNameByEquipmentType(static_cast<EquipmentType>(value)), name) << value;
    }
    Equipment boots;
    boots.type = EquipmentType::Boots;
    EXPECT_EQ(boots.GetNameByEquipmentType(), "鞋子");
}

TEST(EquipmentNames, RarityNamesAndColours) {
    struct Case {
        int value;
        std::string_view name;
        Color colour;
    };
    // The values 7 and -1 lie just outside the seven rarities and must give the fallback: the name
    // None in mid grey.
    const std::vector<Case> cases{
        {0, "普通", {0, 0, 0, 1}}, {1, "优秀", {0, 1, 0, 1}},          {2, "精良", {0, 0, 1, 1}},
        {3, "稀有", {0, 1, 1, 1}}, {4, "史诗", {1, 0, 1, 1}},          {5, "传说", {1, 0.730062f, 0, 1}},
        {6, "超神", {1, 0, 0, 1}}, {7, "None", {0.5f, 0.5f, 0.5f, 1}}, {-1, "None", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        auto rarity = static_cast<EquipmentRarity>(c.value);
        EXPECT_EQ(Equipment::GetNameByEquipmentRarity(rarity), c.name) << c.value;
        EXPECT_EQ(Equipment::GetColorByEquipmentRarity(rarity), c.colour) << c.value;
    }
    Equipment legendary;
    legendary.rarity = EquipmentRarity::Legendary;
    EXPECT_EQ(legendary.GetNameByEquipmentRarity(), "传说");
    // The hex form is red, green, blue, alpha. Green 0.730062 * 255 is about 186, which is BA.
    EXPECT_EQ(ColorToHex(legendary.GetColorByEquipmentRarity()), "FFBA00FF");
}

TEST(EquipmentSets, AnItemNamesItsOwnSet) {
    Equipment item;
    item.setType = MonsterType::Gold;
    EXPECT_EQ(item.GetSetTypeNameByMonsterType(), "金币套装");
    item.setType = MonsterType::Thunder;
    // A type without a set gives an empty name, unlike slots and rarities, which answer None.
    EXPECT_EQ(item.GetSetTypeNameByMonsterType(), "");
}

struct DescriptionCase {
    MonsterType set;
    EquipmentRarity rarity;
    std::string_view text;
};

class SetDescriptions : public testing::TestWithParam<DescriptionCase> {};

TEST_P(SetDescriptions, ListTwoFourAndSixPiecesAtTheItemsRarity) {
    Equipment item;
    item.setType = GetParam().set;
    item.rarity = GetParam().rarity;
    EXPECT_EQ(item.GetSetTypeInfoByMonsterType(), GetParam().text);
}

// The Normal set grows by 5^rarity: at Transcendent 250 * 5^6 = 3906250. The other sets grow by
// rarity + 1: Gold at Rare gives 20 * 4 = 80%. Types without a set give an empty text, with no
// piece lines at all.
INSTANTIATE_TEST_SUITE_P(
    EverySet, SetDescriptions,
    testing::Values(DescriptionCase{MonsterType::Normal, EquipmentRarity::Common,
                                    "2件：250防御加成\n4件：5000生命加成\n6件：500攻击加成"},
                    DescriptionCase{MonsterType::Normal, EquipmentRarity::Transcendent,
                                    "2件：3906250防御加成\n4件：78125000生命加成\n6件：7812500攻击加成"},
                    DescriptionCase{MonsterType::Gold, EquipmentRarity::Rare,
                                    "2件：80%金币加成\n4件：200%金币加成\n6件：400%金币加成"},
                    DescriptionCase{MonsterType::Exp, EquipmentRarity::Epic,
                                    "2件：100%经验加成\n4件：250%经验加成\n6件：500%经验加成"},
                    DescriptionCase{MonsterType::Damage, EquipmentRarity::Common,
                                    "2件：2%吸血加成\n4件：5%吸血加成\n6件：10%吸血加成"},
                    DescriptionCase{MonsterType::Defense, EquipmentRarity::Uncommon,
                                    "2件：6%反伤加成\n4件：18%反伤加成\n6件：30%反伤加成"},
                    DescriptionCase{MonsterType::Health, EquipmentRarity::Transcendent,
                                    "2件：7%额外伤害加成\n4件：21%额外伤害加成\n6件：35%额外伤害加成"},
                    DescriptionCase{MonsterType::Thunder, EquipmentRarity::Epic, ""},
                    DescriptionCase{static_cast<MonsterType>(13), EquipmentRarity::Epic, ""}),
    [](const auto& info) { return CaseName(info.param.set, info.param.rarity); });
