/*
 * Checks the gold price of an item's next upgrade and the price of its next star against worked
 * examples.
 */
#include <gtest/gtest.h>

#include "equipment/Equipment.h"
#include "equipment/UpgradeCosts.h"

namespace {

TEST(ItemCosts, UpgradeByLevelUpgradesAndRarityAndStarUpByStars) {
    struct Case {
        int level;
        int upgradeLevel;
        EquipmentRarity rarity;
        long long gold;
    };
    // The gold is 100 * level * (upgradeLevel + 1) * 10^rarity, so level 10 with 2 upgrades at
    // Rare (3) costs 100 * 10 * 3 * 1000 = 3000000. Level 0 costs nothing.
    for (auto [level, upgradeLevel, rarity, gold] : {
             Case{10, 2, EquipmentRarity::Rare, 3'000'000},
             Case{1, 0, EquipmentRarity::Common, 100},
             Case{3, 4, EquipmentRarity::Epic, 15'000'000},
             Case{7, 0, EquipmentRarity::Transcendent, 700'000'000},
             Case{0, 5, EquipmentRarity::Legendary, 0},
         }) {
        Equipment item;
        item.level = level;
        item.upgradeLevel = upgradeLevel;
        item.rarity = rarity;
        EXPECT_EQ(UpgradeCosts::UpgradeCost(item), BigInt(gold)) << level << " " << EnumToString(rarity);
    }
    Equipment item;
    // The star price is the current stars plus one.
    EXPECT_EQ(UpgradeCosts::UpgradeStarCost(item), 1);
    item.ascendinglevel = 9;
    EXPECT_EQ(UpgradeCosts::UpgradeStarCost(item), 10);
}

}  // namespace
