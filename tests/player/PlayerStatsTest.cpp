/*
 * Checks how UpdatePlayerStats turns worn items and set pieces into the player's totals. The tests
 * place items directly in the slots, call the rebuild once the outfit is complete and read the
 * results in two ways: Stored gives the number as kept, while the Additional... getters give it
 * limited to 0 to 100. The difference matters, because side percentages are added onto the limited
 * reading, which makes the order of items and sets visible in the stored number.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/StaticFields.h"
#include "equipment/Equipment.h"
#include "monster/Monster.h"
#include "player/Player.h"

namespace {

// These strings are keys for Player::FieldByName and must match its names exactly; an unknown name
// gives a null pointer.
const std::vector<std::string> TOTALS{
    "additionalAttack",         "additionalDefense",   "additionalHealth",       "additionalPierceArmor",
    "additionalExtraDamage",    "additionalLifeSteal", "additionalThornsDamage", "additionalDamageReduction",
    "additionalCriticalStrike", "additionalGold",      "additionalExp"};

// Reads past the getters' limit, so a stored 130 is seen as 130. The name must be a known one,
// since the pointer is dereferenced unchecked.
BigInt Stored(const std::string& total) {
    return *Player::FieldByName(total);
}

// Items are worn without a rebuild, so a test sees no effect on the totals until it calls
// UpdatePlayerStats itself.
class PlayerStats : public testing::Test {
protected:
    void SetUp() override { ResetGameState(); }
    void TearDown() override { ResetGameState(); }

    // Puts an item straight into its slot, as a loaded save does, without rebuilding the totals.
    static EquipmentPtr Wear(EquipmentType slot, EquipmentRarity rarity = EquipmentRarity::Common) {
        auto item = std::make_shared<Equipment>();
        item->type = slot;
        item->rarity = rarity;
        // A second item for the same slot replaces the first; nothing goes to the bag.
        Player::equippedItems[slot] = item;
        return item;
    }
    // A piece counts for a set only with both fields: isSetItem marks it as a piece and setType
    // names the set.
    static EquipmentPtr WearSetPiece(EquipmentType slot, MonsterType set,
                                     EquipmentRarity rarity = EquipmentRarity::Common) {
        EquipmentPtr item = Wear(slot, rarity);
        item->isSetItem = true;
        item->setType = set;
        return item;
    }
    // Lets loops walk the six slots as 0 to 5.
    static EquipmentType Slot(int index) { return static_cast<EquipmentType>(index); }
};

}  // namespace

// The 7s stand for totals left over from an earlier outfit. The rebuild has to start from zero, or
// they would be added again each time it runs.
TEST_F(PlayerStats, NothingWornClearsEveryTotalButLeavesTheFlatAddends) {
    for (const std::string& total : TOTALS) {
        *Player::FieldByName(total) = 7;
    }
    // A flat addend is not derived from items, so a rebuild must not clear it.
    Player::baseAttack = 5;

    Player::UpdatePlayerStats();

    for (const std::string& total : TOTALS) {
        EXPECT_EQ(Stored(total), 0) << total;
    }
    EXPECT_EQ(Player::baseAttack, 5);
}

// Rarity multiplies health, defense and attack, but not the side percentages. Uncommon counts 16
// times: health 10 * 16 = 160, defense 2 * 16 = 32, attack 3 * 16 + 100 from the Common boots =
// 148. The helmet's PierceArmor stays 4.
TEST_F(PlayerStats, ItemStatsFeedTheirTotals) {
    EquipmentPtr helmet = Wear(EquipmentType::Helmet, EquipmentRarity::Uncommon);
    helmet->health = 10;
    helmet->defense = 2;
    helmet->attack = 3;
    helmet->PierceArmor = 4;
    helmet->ThornsDamage = 6;
    EquipmentPtr boots = Wear(EquipmentType::Boots);
    boots->attack = 100;
    boots->ExtraDamage = 1;
    boots->DamageReduction = 9;
    boots->CriticalStrike = 15;

    Player::UpdatePlayerStats();

    EXPECT_EQ(Player::additionalHealth, 160);
    EXPECT_EQ(Player::additionalDefense, 32);
    EXPECT_EQ(Player::additionalAttack, 148);
    EXPECT_EQ(Player::AdditionalPierceArmor(), 4);
    EXPECT_EQ(Player::AdditionalExtraDamage(), 1);
    EXPECT_EQ(Player::AdditionalThornsDamage(), 6);
    EXPECT_EQ(Player::AdditionalDamageReduction(), 9);
    EXPECT_EQ(Player::AdditionalCriticalStrike(), 15);
    EXPECT_EQ(Player::AdditionalLifeSteal(), 0);
}

// Each addition starts from the total as read (at most 100), so the stored number overshoots only once.
TEST_F(PlayerStats, SidePercentagesAddThroughTheirClampedReading) {
    WearSetPiece(EquipmentType::Helmet, MonsterType::Damage, EquipmentRarity::Transcendent)->LifeSteal = 30;
    WearSetPiece(EquipmentType::Necklace, MonsterType::Damage, EquipmentRarity::Transcendent)->LifeSteal = 30;
    // Completes the six Damage pieces with slots 2 to 5, which carry no life steal of their own;
    // the full Transcendent set grants 70.
    for (int slot = 2; slot < 6; ++slot) {
        WearSetPiece(Slot(slot), MonsterType::Damage, EquipmentRarity::Transcendent);
    }
    Player::UpdatePlayerStats();
    EXPECT_EQ(Stored("additionalLifeSteal"), 130) << "30, 60, then 60 + the set's 70";
    EXPECT_EQ(Player::AdditionalLifeSteal(), 100);

    ResetGameState();
    Wear(EquipmentType::Helmet)->ThornsDamage = 80;
    Wear(EquipmentType::Necklace)->ThornsDamage = 80;
    // The 50 has to be added last for this result: in the order 80, 50, 80 the stored number would
    // be 100 + 80 = 180.
    Wear(EquipmentType::Gloves)->ThornsDamage = 50;
    Player::UpdatePlayerStats();
    EXPECT_EQ(Stored("additionalThornsDamage"), 150) << "80, 160, then 100 + 50";
    EXPECT_EQ(Player::AdditionalThornsDamage(), 100);
}

// Items are summed before sets: with items first the set's 2 lands on the clamped 100.
TEST_F(PlayerStats, SetBonusesComeAfterEveryItem) {
    // 120 is stored first and read as 100, then two Common pieces add 2, giving 102. With the set
    // first it would be 2 + 120 = 122.
    WearSetPiece(EquipmentType::Helmet, MonsterType::Damage)->LifeSteal = 120;
    WearSetPiece(EquipmentType::Boots, MonsterType::Damage);
    Player::UpdatePlayerStats();
    EXPECT_EQ(Stored("additionalLifeSteal"), 102);
}

// Three pieces reach the same 2 as the two Common ones above: the single Common piece sets the
// rarity for the whole set, although two are Rare.
TEST_F(PlayerStats, AMixedSetIsRewardedAtItsLowestRarity) {
    WearSetPiece(EquipmentType::Helmet, MonsterType::Damage, EquipmentRarity::Rare);
    WearSetPiece(EquipmentType::Gloves, MonsterType::Damage, EquipmentRarity::Common);
    WearSetPiece(EquipmentType::Boots, MonsterType::Damage, EquipmentRarity::Rare);
    Player::UpdatePlayerStats();
    EXPECT_EQ(Player::AdditionalLifeSteal(), 2);
}

TEST_F(PlayerStats, TheGoldSetRaisesTheGoldOfMonstersMadeAfterwards) {
    WearSetPiece(EquipmentType::Helmet, MonsterType::Gold, EquipmentRarity::Uncommon);
    WearSetPiece(EquipmentType::Leggings, MonsterType::Gold, EquipmentRarity::Uncommon);
    Player::UpdatePlayerStats();
    EXPECT_EQ(Player::additionalGold, 40);
    // The monster has to be made after the rebuild, as its reward is expected to include the gold
    // bonus of that moment.
    EXPECT_EQ(Monster(MonsterType::Normal, MonsterRank::Minion, 1).goldReward, 410);
}

// Three sets of two pieces are worn at once, and each gives its own bonus. Two Common Gold pieces
// give 20; Exp is rated at Rare, the lower of Rare and Epic, and gives 80. Two Normal pieces give
// defense but not yet health.
TEST_F(PlayerStats, EachSetIsAskedForSeparately) {
    WearSetPiece(EquipmentType::Helmet, MonsterType::Gold);
    WearSetPiece(EquipmentType::Necklace, MonsterType::Exp, EquipmentRarity::Rare);
    WearSetPiece(EquipmentType::Gloves, MonsterType::Gold);
    WearSetPiece(EquipmentType::Chestplate, MonsterType::Exp, EquipmentRarity::Epic);
    WearSetPiece(EquipmentType::Leggings, MonsterType::Normal);
    WearSetPiece(EquipmentType::Boots, MonsterType::Normal);
    Player::UpdatePlayerStats();
    EXPECT_EQ(Player::additionalGold, 20);
    EXPECT_EQ(Player::additionalExp, 80);
    EXPECT_EQ(Player::additionalDefense, 250);
    EXPECT_EQ(Player::additionalHealth, 0);
}

// Only pieces marked as set items count, and the elemental sets grant nothing at all.
TEST_F(PlayerStats, OnlyRealSetPiecesOfNamedSetsEarnBonuses) {
    // The attack of 1 on each piece proves that all six items are counted, so the zeros below come
    // from the set rules and not from skipped items.
    for (int slot = 0; slot < 3; ++slot) {
        WearSetPiece(Slot(slot), MonsterType::Thunder, EquipmentRarity::Epic)->attack = 1;
    }
    for (int slot = 3; slot < 6; ++slot) {
        EquipmentPtr loose = Wear(Slot(slot), EquipmentRarity::Epic);
        loose->setType = MonsterType::Gold;  // dropped by a Gold monster but not as a set piece
        loose->attack = 1;
    }
    Player::UpdatePlayerStats();
    // An Epic item counts its attack 625 times, so six items with 1 each give 3750.
    EXPECT_EQ(Player::additionalAttack, 6 * 625);
    EXPECT_EQ(Player::additionalGold, 0);
    for (const std::string& total : TOTALS) {
        if (total != "additionalAttack") {
            EXPECT_EQ(Stored(total), 0) << total;
        }
    }
}

// Six Common Normal pieces earn the defense, health and attack bonuses together. The items' own
// stats come on top: 6 * 1, 6 * 10 and 6 * 2.
TEST_F(PlayerStats, SixNormalPiecesAddAllThreeStatsOnTopOfTheirOwn) {
    for (int slot = 0; slot < 6; ++slot) {
        EquipmentPtr piece = WearSetPiece(Slot(slot), MonsterType::Normal);
        piece->health = 10;
        piece->defense = 1;
        piece->attack = 2;
    }
    Player::UpdatePlayerStats();
    EXPECT_EQ(Player::additionalDefense, 250 + 6);
    EXPECT_EQ(Player::additionalHealth, 5000 + 60);
    EXPECT_EQ(Player::additionalAttack, 500 + 12);
}
