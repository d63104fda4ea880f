/*
 * Checks how items move between the bag and the worn slots, and what disassembly, upgrades and
 * stars do to gold and totals. The tests arrange the static Player state, call its operations and
 * compare the bag with a list built beforehand, so a lost, doubled or reordered item shows. Some
 * tests plant 777 in additionalAttack: a rebuild of the totals would overwrite it, so finding it
 * again proves that none ran. The fixture resets the shared state around each of its tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/StaticFields.h"
#include "equipment/Equipment.h"
#include "player/Player.h"

namespace {

// Two calls with the same arguments still give two different items: EquipmentPtr compares by
// address, so comparing bags below checks identity and order, not equal stats.
EquipmentPtr MakeItem(EquipmentType type, int attack = 0, EquipmentRarity rarity = EquipmentRarity::Common) {
    auto item = std::make_shared<Equipment>();
    item->type = type;
    item->attack = attack;
    item->rarity = rarity;
    return item;
}

// Player keeps its state in static members, which outlive a test. Resetting before and after keeps
// items and totals from leaking into the next test of the same process, whichever suite it belongs
// to.
class PlayerItems : public testing::Test {
protected:
    void SetUp() override { ResetGameState(); }
    void TearDown() override { ResetGameState(); }

    // Fills the bag up to count with helmets nobody wears.
    static void FillInventory(size_t count) {
        // Only grows the bag: one that already holds count items or more is left as it is.
        while (Player::inventory.size() < count) {
            Player::inventory.push_back(MakeItem(EquipmentType::Helmet));
        }
    }
};

}  // namespace

// The parameter is the size of the bag, new boots included, at the moment of the swap.
class EquipSwap : public PlayerItems, public testing::WithParamInterface<size_t> {};

// The boots taken off go to the end of the bag as the new ones leave it, even when it is full.
TEST_P(EquipSwap, KeepsTheOldItemLastAndTheCountUnchanged) {
    EquipmentPtr worn = MakeItem(EquipmentType::Boots, 5);
    EquipmentPtr fresh = MakeItem(EquipmentType::Boots, 40);
    ASSERT_TRUE(Player::EquipItem(worn));
    // Three helmets and the new boots at index 1 make four items, so 4 is the smallest size the
    // parameter can ask for. With neighbours on both sides, a wrong removal or a changed order is
    // visible.
    FillInventory(3);
    Player::inventory.insert(Player::inventory.begin() + 1, fresh);
    FillInventory(GetParam());
    std::vector<EquipmentPtr> expected = Player::inventory;
    // For size 4 the bag goes from helmet, fresh, helmet, helmet to helmet, helmet, helmet, worn:
    // one item out, one in at the end.
    expected.erase(expected.begin() + 1);
    expected.push_back(worn);

    EXPECT_TRUE(Player::EquipItem(fresh));

    EXPECT_EQ(Player::GetEquipmentByEquipmentType(EquipmentType::Boots), fresh);
    EXPECT_EQ(Player::inventory, expected);
    EXPECT_EQ(Player::inventory.size(), GetParam());
    // 40 and not 45: the 5 of the boots taken off no longer counts.
    EXPECT_EQ(Player::additionalAttack, 40);
}

// 100 is the full bag, at which an unequip is refused; 99 is one short of it. A swap must work at
// both, because it needs no extra place.
INSTANTIATE_TEST_SUITE_P(InventorySizes, EquipSwap, testing::Values(4, 99, 100),
                         testing::PrintToStringParamName());

// With no old item to put back, the bag only loses the equipped one: 100 becomes 99.
TEST_F(PlayerItems, EquippingIntoAnEmptySlotShrinksTheInventory) {
    FillInventory(100);
    EquipmentPtr gloves = MakeItem(EquipmentType::Gloves, 12);
    // Replaces a helmet instead of adding to the bag, so the count stays at 100.
    Player::inventory[50] = gloves;

    EXPECT_TRUE(Player::EquipItem(gloves));

    EXPECT_EQ(Player::inventory.size(), 99u);
    EXPECT_EQ(std::count(Player::inventory.begin(), Player::inventory.end(), gloves), 0);
    EXPECT_EQ(Player::equippedItems.size(), 1u);
    EXPECT_EQ(Player::additionalAttack, 12);
}

// After a load the saved map already holds the item; equipping it again only rebuilds the totals.
TEST_F(PlayerItems, ReEquippingTheWornItemOnlyRebuildsTheTotals) {
    FillInventory(3);
    std::vector<EquipmentPtr> before = Player::inventory;
    EquipmentPtr necklace = MakeItem(EquipmentType::Necklace, 33);
    // Written straight into the map, so no total knows the necklace yet; the 33 below can only
    // come from the rebuild inside EquipItem.
    Player::equippedItems[EquipmentType::Necklace] = necklace;

    EXPECT_TRUE(Player::EquipItem(necklace));

    // The item found in the slot is the one being equipped, so it must not be put into the bag as
    // a replaced one.
    EXPECT_EQ(Player::inventory, before);
    EXPECT_EQ(Player::GetEquipmentByEquipmentType(EquipmentType::Necklace), necklace);
    EXPECT_EQ(Player::additionalAttack, 33);
}

// Starts from 99 items, so the helmet takes the last free place.
TEST_F(PlayerItems, UnequipMovesTheItemToTheEndOfTheInventory) {
    EquipmentPtr helmet = MakeItem(EquipmentType::Helmet, 9);
    Player::EquipItem(helmet);
    FillInventory(99);

    EXPECT_TRUE(Player::UnEquipItem(EquipmentType::Helmet));

    EXPECT_EQ(Player::inventory.size(), 100u);
    EXPECT_EQ(Player::inventory.back(), helmet);
    EXPECT_EQ(Player::GetEquipmentByEquipmentType(EquipmentType::Helmet), nullptr);
    // The entry itself is gone from the map, not merely set to null.
    EXPECT_TRUE(Player::equippedItems.empty());
    EXPECT_EQ(Player::additionalAttack, 0);
}

// A refused unequip leaves the slot, the bag and the totals exactly as they were.
TEST_F(PlayerItems, UnequipRefusesOnAFullInventoryOrAnEmptySlot) {
    EquipmentPtr helmet = MakeItem(EquipmentType::Helmet, 9);
    Player::EquipItem(helmet);
    FillInventory(100);
    std::vector<EquipmentPtr> before = Player::inventory;
    Player::additionalAttack = 777;  // would be rebuilt to 9 if the totals were touched

    EXPECT_FALSE(Player::UnEquipItem(EquipmentType::Helmet));
    // Frees one place in the bag and in the expected copy, so the second refusal can only be due
    // to the empty slot, not to a full bag.
    Player::inventory.pop_back();
    before.pop_back();
    EXPECT_FALSE(Player::UnEquipItem(EquipmentType::Boots));

    EXPECT_EQ(Player::inventory, before);
    EXPECT_EQ(Player::GetEquipmentByEquipmentType(EquipmentType::Helmet), helmet);
    // Asking for an empty slot must not create an entry for it, as a lookup with the map's
    // operator[] would.
    EXPECT_EQ(Player::equippedItems.count(EquipmentType::Boots), 0u);
    EXPECT_EQ(Player::additionalAttack, 777);
}

// A slot holding no item (as a damaged save could leave it) is an empty slot, never an empty item.
TEST_F(PlayerItems, ASlotWithoutAnItemIsEmptyToEveryOperation) {
    // Here the key exists but its value is null, unlike the missing key of the test above.
    Player::equippedItems[EquipmentType::Boots] = nullptr;
    EXPECT_FALSE(Player::UnEquipItem(EquipmentType::Boots));
    EXPECT_TRUE(Player::inventory.empty()) << "nothing appended";
    EXPECT_FALSE(Player::EquipItem(nullptr));
    EXPECT_EQ(Player::GetEquipmentByEquipmentType(EquipmentType::Boots), nullptr);
}

// With Common counted as 0, Rare is 3 and pays 10 to the 4th, 10000.
TEST_F(PlayerItems, DisassemblyPaysTenToTheRarityPlusOne) {
    const std::vector<std::pair<EquipmentRarity, long>> cases{{EquipmentRarity::Common, 10},
                                                              {EquipmentRarity::Uncommon, 100},
                                                              {EquipmentRarity::Superior, 1000},
                                                              {EquipmentRarity::Rare, 10000},
                                                              {EquipmentRarity::Epic, 100000},
                                                              {EquipmentRarity::Legendary, 1000000},
                                                              {EquipmentRarity::Transcendent, 10000000}};
    for (const auto& [rarity, value] : cases) {
        // Starting from 5 shows that the payment is added to the gold and does not replace it.
        Player::playerGold = 5;
        EquipmentPtr item = MakeItem(EquipmentType::Leggings, 0, rarity);
        Player::inventory = {MakeItem(EquipmentType::Helmet), item, MakeItem(EquipmentType::Helmet)};
        // Taken before the call: the two helmets must remain, the same objects in the same order.
        std::vector<EquipmentPtr> rest{Player::inventory[0], Player::inventory[2]};

        EXPECT_EQ(Player::DisassembleItem(item), static_cast<double>(value));

        EXPECT_EQ(Player::playerGold, BigInt(value) + 5);
        EXPECT_EQ(Player::inventory, rest);
    }
}

// The reward step breaks down a drop that never entered the full bag; the lock is the screens' business.
TEST_F(PlayerItems, DisassemblyPaysForItemsOutsideTheInventoryAndLockedOnes) {
    FillInventory(100);
    std::vector<EquipmentPtr> before = Player::inventory;
    EquipmentPtr drop = MakeItem(EquipmentType::Boots, 0, EquipmentRarity::Rare);
    drop->isLock = true;
    Player::additionalAttack = 777;

    EXPECT_EQ(Player::DisassembleItem(drop), 10000.0);

    EXPECT_EQ(Player::playerGold, 10000);
    EXPECT_EQ(Player::inventory, before);
    EXPECT_EQ(Player::additionalAttack, 777) << "disassembly leaves the totals alone";
}

// The carried chestplate has 1000 attack, so the total would jump visibly if an item in the bag
// were counted.
TEST_F(PlayerItems, UpgradesAndStarsCountUpAndRaiseTotalsOnlyWhenWorn) {
    EquipmentPtr worn = MakeItem(EquipmentType::Chestplate, 10);
    EquipmentPtr carried = MakeItem(EquipmentType::Chestplate, 1000);
    Player::EquipItem(worn);
    Player::inventory.push_back(carried);

    EXPECT_TRUE(Player::UpgradeItem(carried));
    EXPECT_TRUE(Player::StarItem(carried));
    EXPECT_EQ(carried->upgradeLevel, 1);
    EXPECT_EQ(carried->ascendinglevel, 1);
    EXPECT_EQ(Player::additionalAttack, 10);

    EXPECT_TRUE(Player::UpgradeItem(worn));
    EXPECT_EQ(Player::additionalAttack, 20);
    EXPECT_TRUE(Player::StarItem(worn));
    EXPECT_TRUE(Player::StarItem(worn));
    EXPECT_EQ(worn->ascendinglevel, 2);
    // One upgrade doubles the base 10 and two stars triple the result: 10 * (1 + 1) * (1 + 2) =
    // 60.
    EXPECT_EQ(Player::additionalAttack, 10 * 2 * 3);
}
