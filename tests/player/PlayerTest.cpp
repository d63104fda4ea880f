/*
 * Checks two basics of the static Player state: percentages are limited when read, not when
 * stored, and ResetGameState brings back the starting values and empties the bag and the slots.
 */
#include <gtest/gtest.h>

#include "core/StaticFields.h"
#include "player/Player.h"

namespace {

TEST(PlayerState, SideAttributePercentagesReadClampedToZeroToHundred) {
    ResetGameState();
    // The cases sit on and around both limits. The last two have about 400 digits, far beyond any
    // built-in integer, so the limit has to be applied to the BigInt before it is narrowed.
    const std::pair<std::string, long long> cases[] = {{"0", 0},
                                                       {"57", 57},
                                                       {"100", 100},
                                                       {"101", 100},
                                                       {"250", 100},
                                                       {"-3", 0},
                                                       {"1" + std::string(400, '0'), 100},
                                                       {"-" + std::string(400, '9'), 0}};
    for (const auto& [stored, reads] : cases) {
        BigInt value;
        ASSERT_TRUE(BigInt::TryParse(stored, value));
        Player::SetAdditionalLifeSteal(value);
        Player::SetAdditionalCriticalStrike(value);
        EXPECT_EQ(Player::AdditionalLifeSteal(), reads) << stored;
        EXPECT_EQ(Player::AdditionalCriticalStrike(), reads) << stored;
        // An unlimited store matters to the rebuild of the totals, which may leave more than 100
        // in the field.
        EXPECT_EQ(*Player::FieldByName("additionalLifeSteal"), value) << "the stored value stays as written";
    }
}

TEST(PlayerState, ResetRestoresTheStartingValuesAndEmptiesTheBags) {
    // Moves a few fields away from their starting values first, so that the checks below show the
    // reset at work.
    Player::playerLevel = 9;
    Player::playerMaxExp = 1;
    Player::SetAdditionalPierceArmor(30);
    ResetGameState();
    EXPECT_EQ(Player::playerLevel, 1);
    EXPECT_EQ(Player::playerMaxExp, 1000);
    EXPECT_EQ(Player::playerAttack, 100);
    EXPECT_EQ(Player::playerCurrentHealth, 1000);
    EXPECT_EQ(Player::AdditionalPierceArmor(), 0);
    EXPECT_TRUE(Player::inventory.empty());
    EXPECT_EQ(Player::GetEquipmentByEquipmentType(EquipmentType::Boots), nullptr);
    // A name that matches no field gives null, so callers have to check before they dereference.
    EXPECT_EQ(Player::FieldByName("noSuchField"), nullptr);
}

}  // namespace
