/*
 * Checks that the bag list and the equipment slots mirror the player's state. Items enter through
 * Carry or Wear, or are pushed into the bag directly when a test wants to see what triggers a
 * refresh. The tests then compare the rows, EquipmentObjPairs, the count text and the slots'
 * names, colours, icons and buttons. Rows and slots hold the same item pointers as the bag, so
 * identity is what gets compared. The last test builds a scene of its own to destroy the screen
 * while the battle lives on.
 */
#include "EquipmentFixture.h"
#include "core/Color.h"
#include "core/Image.h"
#include "scene/EquipmentPanel.h"

namespace {

using InventoryList = EquipmentScreenTest;

TEST_F(InventoryList, AnEmptyBagShowsTheCountAndNoRows) {
    EXPECT_EQ(TextOf("inventoryCountText"), "背包: 0/100");
    EXPECT_TRUE(ShownRows().empty());
    EXPECT_TRUE(ui->EquipmentObjPairs.empty());
    EXPECT_FALSE(Shown("itemDetailPanel")) << "the detail waits for a click";
}

TEST_F(InventoryList, RowsFollowTheBagInOrderAndARefreshMakesNoDuplicates) {
    EquipmentPtr first = Carry(EquipmentType::Boots);
    EquipmentPtr second = Carry(EquipmentType::Helmet);
    EquipmentPtr third = Carry(EquipmentType::Gloves);
    // Carry has already refreshed three times; two more with an unchanged bag must leave three
    // rows and three pairs.
    ui->UpdateUI();
    ui->UpdateUI();

    std::vector<InventoryItemUI*> rows = ShownRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->item, first);
    EXPECT_EQ(rows[1]->item, second);
    EXPECT_EQ(rows[2]->item, third);
    EXPECT_EQ(ui->EquipmentObjPairs.size(), 3u);
    EXPECT_EQ(TextOf("inventoryCountText"), "背包: 3/100");
}

TEST_F(InventoryList, TwoEqualItemsAreTwoRows) {
    EquipmentPtr item = Item(EquipmentType::Boots);
    Carry(item);
    // A copy has the same values at another address. Keyed by value, the two would share one row.
    Carry(std::make_shared<Equipment>(*item));
    EXPECT_EQ(ShownRows().size(), 2u) << "items are told apart by identity, not by value";
}

TEST_F(InventoryList, ARowShowsSlotAndLevelInTheRarityColour) {
    struct Case {
        EquipmentRarity rarity;
        Color colour;
    };
    // The value 9 stands outside the named rarities and must fall back to mid grey instead of
    // failing. The helmets pile up in the bag, so each name is reached through its own item's row.
    for (auto [rarity, colour] : {
             Case{EquipmentRarity::Common, Color(0, 0, 0)},
             Case{EquipmentRarity::Legendary, Color(1, 0.730062f, 0)},
             Case{EquipmentRarity::Transcendent, Color(1, 0, 0)},
             Case{static_cast<EquipmentRarity>(9), Color(0.5f, 0.5f, 0.5f)},
         }) {
        EquipmentPtr helmet = Carry(Item(EquipmentType::Helmet, rarity, 12));
        Text& name = *RowOf(helmet)->GetComponent<InventoryItemUI>()->nameText;
        EXPECT_EQ(name.GetText(), "头盔 (Lv.12)");
        EXPECT_EQ(name.GetColor(), colour) << EnumToString(rarity);
    }
}

TEST_F(InventoryList, TheInventoryTabShowsTheBagAloneAndTheEquipmentTabBoth) {
    // The bag shows under both tabs; only the equipment panel comes and goes.
    ui->inventoryTabButton->Click();
    EXPECT_FALSE(Shown("equipmentPanel"));
    EXPECT_TRUE(Shown("inventoryPanel"));
    ui->equipmentTabButton->Click();
    EXPECT_TRUE(Shown("equipmentPanel"));
    EXPECT_TRUE(Shown("inventoryPanel"));
}

TEST_F(InventoryList, EveryKillRefreshesTheScreenWithOrWithoutADrop) {
    Player::inventory.push_back(Item(EquipmentType::Boots));  // put there behind the screen's back
    // With 1 health left, the single call below is a kill, and that kill must bring in the row for
    // the boots pushed above.
    battle->currentMonster->currentHealth = 1;
    battle->Wjgj();
    EXPECT_EQ(TextOf("inventoryCountText"), "背包: 1/100");
    EXPECT_EQ(ShownRows().size(), 1u);
    EXPECT_EQ(TextOf("totalStatsText"), "装备总属性:\n");
}

TEST_F(InventoryList, SlotsCarryTheirNamesGreyAndIgnoreItemsOfOtherSlots) {
    const char* names[] = {"头盔", "项链", "手套", "胸甲", "腿甲", "鞋子"};
    // The index serves as enum value, as position in equipmentSlots and as position in names, so
    // the names must stand in enum order.
    for (int i = 0; i < EnumCount<EquipmentType>; ++i) {
        EquipmentSlot& slot = SlotOf(static_cast<EquipmentType>(i));
        EXPECT_EQ(slot.slotType, static_cast<EquipmentType>(i));
        EXPECT_EQ(slot.Name->GetText(), names[i]);
        EXPECT_EQ(slot.Name->GetColor(), Color::grey);
        EXPECT_FALSE(slot.icon->Shown()) << "nothing worn yet";
    }
    EquipmentSlot& helmets = SlotOf(EquipmentType::Helmet);
    // Boots offered to the helmet slot are refused outright: no item, no Epic colour, and no click
    // listener that could open them.
    helmets.Initialize(Item(EquipmentType::Boots, EquipmentRarity::Epic));
    EXPECT_EQ(helmets.equipment, nullptr);
    EXPECT_EQ(helmets.Name->GetColor(), Color::grey);
    EXPECT_EQ(helmets.button->onClick.ListenerCount(), 0u);
}

TEST_F(InventoryList, AWornItemColoursItsSlotShowsTheIconAndOpensFromIt) {
    EquipmentPtr boots = Wear(Item(EquipmentType::Boots, EquipmentRarity::Rare));
    EquipmentSlot& slot = SlotOf(EquipmentType::Boots);
    EXPECT_EQ(slot.equipment, boots);
    EXPECT_EQ(slot.Name->GetColor(), Color(0, 1, 1));
    EXPECT_TRUE(slot.icon->Shown());
    EXPECT_EQ(slot.icon->Sprite(), "");

    slot.button->Click();
    EXPECT_TRUE(Shown("itemDetailPanel"));
    EXPECT_EQ(detail->selectedItem, boots);
    // A worn item offers taking off, upgrading and starring up, not equipping.
    EXPECT_FALSE(Shown("equipButton"));
    EXPECT_TRUE(Shown("unequipButton"));
    EXPECT_TRUE(Shown("upgradeButton"));
    EXPECT_TRUE(Shown("upstarButton"));
}

TEST_F(InventoryList, AnUnequippedSlotGoesGreyHidesItsIconAndItsButtonOpensNothing) {
    Wear(Item(EquipmentType::Gloves, EquipmentRarity::Epic));
    // Opens the detail from the slot first, because unequipButton acts on the item shown there.
    SlotOf(EquipmentType::Gloves).button->Click();
    detail->unequipButton->Click();

    EquipmentSlot& slot = SlotOf(EquipmentType::Gloves);
    EXPECT_EQ(slot.equipment, nullptr);
    EXPECT_EQ(slot.Name->GetColor(), Color::grey);
    EXPECT_FALSE(slot.icon->Shown());
    // Pressed again once empty: a listener left from the gloves would reopen the panel.
    slot.button->Click();
    EXPECT_FALSE(Shown("itemDetailPanel"));
}

// Uses no fixture, so it resets the shared game state itself before building the scene.
TEST(EquipmentScreenHook, ABattleThatOutlivesTheScreenStopsRefreshingIt) {
    ResetGameState();
    TestServices services;
    Scene scene(services.record);
    BattleSystem* battle = nullptr;
    SceneObject* screens = nullptr;
    scene.Build([&] {
        battle = &scene.CreateObject("battle").AddComponent<BattleSystem>();
        screens = &scene.CreateObject("screens");
        EquipmentUI& ui = screens->AddComponent<EquipmentUI>();
        BuildEquipmentPanel(scene, *screens, ui, screens->AddComponent<ItemDetailUI>());
        // Links the battle to the screen by plain pointer. The screen's end must clear it, or the
        // next kill would refresh a destroyed object.
        battle->equipmentUI = &ui;
    });
    scene.Tick(Scene::FRAME_SECONDS);
    // The tick after Destroy lets the removal finish before the pointers are checked.
    scene.Destroy(*screens);
    scene.Tick(Scene::FRAME_SECONDS);
    EXPECT_EQ(battle->equipmentUI, nullptr);
    EXPECT_EQ(EquipmentUI::Instance, nullptr);
    battle->currentMonster->currentHealth = 1;
    battle->Wjgj();  // a kill with the screen gone
    // The kill still pays its 10 gold with no screen to refresh.
    EXPECT_EQ(Player::playerGold, 10);
}

}  // namespace
