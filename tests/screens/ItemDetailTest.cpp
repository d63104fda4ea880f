/*
 * Checks the detail panel and what its buttons do: equip, unequip, upgrade, star up, lock and
 * disassemble, and the button that upgrades all worn items. An item is opened by clicking its row
 * when carried or its slot when worn, and that choice decides which buttons show. The buttons act
 * on the item shown, so a test opens the detail before pressing one. Results are read from the
 * item, the player, the log notices and the hint texts. The upgrade-all tests also step time, as
 * that routine spreads its work over frames.
 */
#include "EquipmentFixture.h"
#include "core/Color.h"

namespace {

using ItemDetail = EquipmentScreenTest;

TEST_F(ItemDetail, ACarriedItemShowsBesideAnEmptySlotWithItsPrices) {
    EquipmentPtr helmet = Item(EquipmentType::Helmet, EquipmentRarity::Rare, 10);
    helmet->upgradeLevel = 2;
    helmet->ascendinglevel = 1;
    helmet->health = 5;
    helmet->defense = 3;
    helmet->attack = 2;
    helmet->LifeSteal = 7;
    helmet->isSetItem = true;
    helmet->setType = MonsterType::Gold;
    // Set before the click, since the panel's texts are checked right after it opens. 123456 shows
    // as 1.23e5.
    Player::playerGold = 123456;
    Player::palayerstar = 5;
    Carry(helmet);
    ClickRow(helmet);

    EXPECT_TRUE(Shown("itemDetailPanel"));
    EXPECT_EQ(detail->selectedItem, helmet);
    EXPECT_EQ(TextOf("itemNameText"), "头盔 (Lv.10)\n强化等级：2\n星级：1");
    EXPECT_EQ(TextOf("itemRarityText"), "稀有度: 稀有");
    EXPECT_EQ(detail->itemRarityText->GetColor(), Color(0, 1, 1));
    // The three basic stats are scaled alike, here by 1536: 5 gives 7680, 3 gives 4608, 2 gives
    // 3072. LifeSteal stays at its plain 7.
    EXPECT_EQ(
        TextOf("itemStatsText"),
        "生命: 7680\n防御: 4608\n攻击: 3072\n穿甲: 0\n额外伤害: 0\n吸血: 7\n反伤: 0\n增伤: 0\n连击: 0\n");
    EXPECT_EQ(TextOf("itemSetTypeText"), "金币套装:\n2件：80%金币加成\n4件：200%金币加成\n6件：400%金币加成");
    EXPECT_EQ(TextOf("itemNameTextEquipped"), "空");
    EXPECT_EQ(TextOf("itemRarityTextEquipped"), "");
    EXPECT_EQ(TextOf("itemStatsTextEquipped"), "");
    EXPECT_EQ(TextOf("itemSetTypeTextEquipped"), "");
    EXPECT_EQ(TextOf("playerGOLDText"), "金币:1.23e5");
    EXPECT_EQ(TextOf("upgradeCostText"), "强化: 3.00e6金币");
    EXPECT_EQ(TextOf("palayerstarText"), "升星石:5.00");
    // The price is one stone more than the stars the item has: 1 star, so 2 stones. StarsStopAtTen
    // shows the same with 0, 3 and 9 stars.
    EXPECT_EQ(TextOf("upgradeCostText1"), "升星所需: 2.00升星石");
    // A carried item can be put on or disassembled; taking off, upgrading and starring up wait
    // until it is worn.
    EXPECT_TRUE(Shown("equipButton"));
    EXPECT_TRUE(Shown("disassembleButton"));
    EXPECT_FALSE(Shown("unequipButton"));
    EXPECT_FALSE(Shown("upgradeButton"));
    EXPECT_FALSE(Shown("upstarButton"));
    EXPECT_FALSE(detail->Toggle_IsLock->IsOn());
}

TEST_F(ItemDetail, TheWornItemOfTheSameSlotShowsBesideWithoutItsStars) {
    EquipmentPtr worn = Item(EquipmentType::Boots, EquipmentRarity::Common, 3);
    worn->upgradeLevel = 1;
    // Four stars that must not appear in the compared item's name, which ends after the upgrade
    // level.
    worn->ascendinglevel = 4;
    worn->attack = 2;
    Wear(worn);
    Player::playerGold = 500;
    EquipmentPtr carried = Carry(Item(EquipmentType::Boots, EquipmentRarity::Epic, 9));
    carried->isLock = true;
    ClickRow(carried);

    EXPECT_EQ(TextOf("itemNameTextEquipped"), "鞋子 (Lv.3)\n强化等级：1");
    EXPECT_EQ(TextOf("itemRarityTextEquipped"), "稀有度: 普通");
    EXPECT_EQ(detail->itemRarityTextEquipped->GetColor(), Color(0, 0, 0));
    // The worn side shows scaled values too: attack 2 reads 20 here.
    EXPECT_EQ(TextOf("itemStatsTextEquipped"),
              "生命: 0\n防御: 0\n攻击: 20\n穿甲: 0\n额外伤害: 0\n吸血: 0\n反伤: 0\n增伤: 0\n连击: 0\n");
    EXPECT_EQ(TextOf("itemSetTypeTextEquipped"), "非套装");
    EXPECT_EQ(TextOf("itemRarityText"), "稀有度: 史诗");
    EXPECT_EQ(TextOf("playerGOLDText"), "金币:500.00");
    EXPECT_TRUE(detail->Toggle_IsLock->IsOn()) << "the lock shows as the item has it";
    // Opening sets the toggle from the item; it must not write back and unlock it.
    EXPECT_TRUE(carried->isLock);
}

TEST_F(ItemDetail, EquippingTakesTheRowFillsTheSlotAndStartsAFreshFightAtFullHealth) {
    EquipmentPtr gloves = Item(EquipmentType::Gloves, EquipmentRarity::Uncommon);
    gloves->attack = 5;
    Carry(gloves);
    // Kept for its address only: equipping replaces the monster, so it is compared later and not
    // read through.
    const Monster* before = battle->currentMonster.get();
    // Both fighters start low, so the full health below can only come from the restart.
    battle->currentMonster->currentHealth = 3;
    Player::playerCurrentHealth = 10;
    ClickRow(gloves);
    detail->equipButton->Click();

    EXPECT_EQ(Player::GetEquipmentByEquipmentType(EquipmentType::Gloves), gloves);
    EXPECT_TRUE(Player::inventory.empty());
    EXPECT_EQ(RowOf(gloves), nullptr);
    EXPECT_TRUE(ShownRows().empty());
    EXPECT_FALSE(Shown("itemDetailPanel"));
    EXPECT_EQ(SlotOf(EquipmentType::Gloves).equipment, gloves);
    EXPECT_EQ(SlotOf(EquipmentType::Gloves).Name->GetColor(), Color(0, 1, 0));
    EXPECT_NE(battle->currentMonster.get(), before);
    EXPECT_EQ(battle->currentMonster->currentHealth, battle->currentMonster->maxHealth);
    // The player's own 200 plus the gloves' 5 times 16, so 280.
    EXPECT_EQ(Player::playerAttack, 200 + 5 * 16);
    EXPECT_EQ(Player::playerCurrentHealth, Player::playerMaxHealth);
    EXPECT_EQ(TextOf("inventoryCountText"), "背包: 0/100");
}

TEST_F(ItemDetail, EquippingOverAWornItemBringsItBackAsTheLastRow) {
    EquipmentPtr old = Wear(Item(EquipmentType::Helmet));
    EquipmentPtr other = Carry(EquipmentType::Boots);
    // The bag goes from boots and new helmet to boots and old helmet: the new one is taken out and
    // the replaced one is added at the end.
    EquipmentPtr fresh = Wear(Item(EquipmentType::Helmet, EquipmentRarity::Epic));

    std::vector<InventoryItemUI*> rows = ShownRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->item, other);
    EXPECT_EQ(rows[1]->item, old);
    EXPECT_EQ(SlotOf(EquipmentType::Helmet).equipment, fresh);
}

TEST_F(ItemDetail, UpgradingPaysTheCostOrSaysTheGoldIsShort) {
    EquipmentPtr helmet = Wear(Item(EquipmentType::Helmet, EquipmentRarity::Uncommon, 2));
    SlotOf(EquipmentType::Helmet).button->Click();
    // One gold below the price of 2000. Nothing may change, and both the log and the panel's hint
    // must say why.
    Player::playerGold = 1999;
    detail->upgradeButton->Click();
    EXPECT_EQ(helmet->upgradeLevel, 0);
    EXPECT_EQ(Player::playerGold, 1999);
    EXPECT_EQ(notices, std::vector<std::string>{"金币不足"});
    EXPECT_EQ(TextOf("itemHintText"), "金币不足：强化需要 2000.00 金币");

    // 2500 less 2000 leaves 500. The next price is 4000, double the first, since the item now has
    // upgrade level 1.
    Player::playerGold = 2500;
    detail->upgradeButton->Click();
    EXPECT_EQ(helmet->upgradeLevel, 1);
    EXPECT_EQ(Player::playerGold, 500);
    EXPECT_EQ(TextOf("itemNameText"), "头盔 (Lv.2)\n强化等级：1\n星级：0");
    EXPECT_EQ(TextOf("upgradeCostText"), "强化: 4000.00金币");
    EXPECT_EQ(TextOf("playerGOLDText"), "金币:500.00");
    EXPECT_TRUE(Shown("upgradeButton")) << "the detail stays open on the worn item";
    EXPECT_EQ(TextOf("itemHintText"), "") << "the upgrade answers for itself";
}

TEST_F(ItemDetail, StarsStopAtTen) {
    struct Case {
        int stars;
        int stones;
        int starsAfter;
        int stonesAfter;
        bool shortNotice;
        const char* hint;  // why the press did nothing; after a star-up the detail is shown afresh
    };
    constexpr const char* HIGHEST = "已达最高星级（10星），无法继续升星";
    // With 9 stars and 10 stones the press spends all ten and reaches 10. At 10 stars nothing is
    // spent, even with 100 stones. With 10 stars and no stones, the log still reports a shortage
    // while the hint names the limit, so the two are checked apart.
    for (auto [stars, stones, starsAfter, stonesAfter, shortNotice, hint] : {
             Case{9, 10, 10, 0, false, ""},
             Case{10, 100, 10, 100, false, HIGHEST},
             Case{10, 0, 10, 0, true, HIGHEST},
             Case{0, 0, 0, 0, true, "升星石不足：升星需要 1.00 升星石"},
             Case{3, 4, 4, 0, false, ""},
         }) {
        notices.clear();
        // Wear sends the previous round's boots back to the bag; clearing it keeps them from
        // piling up.
        Player::inventory.clear();
        EquipmentPtr boots = Wear(Item(EquipmentType::Boots));
        // Stars and stones are set before the slot click, so the detail opens on the values of
        // this case.
        boots->ascendinglevel = stars;
        Player::palayerstar = stones;
        SlotOf(EquipmentType::Boots).button->Click();
        detail->upstarButton->Click();
        EXPECT_EQ(boots->ascendinglevel, starsAfter) << stars << " stars, " << stones << " stones";
        EXPECT_EQ(Player::palayerstar, stonesAfter) << stars << " stars, " << stones << " stones";
        // A shortage of stones is logged with the same line as a shortage of gold.
        EXPECT_EQ(notices == std::vector<std::string>{"金币不足"}, shortNotice) << stars << " stars";
        EXPECT_EQ(TextOf("itemHintText"), hint) << stars << " stars, " << stones << " stones";
    }
}

TEST_F(ItemDetail, TheLockToggleLocksTheItemAndALockedItemIsNotDisassembled) {
    EquipmentPtr item = Carry(EquipmentType::Necklace);
    ClickRow(item);
    detail->Toggle_IsLock->SetIsOn(true);
    EXPECT_TRUE(item->isLock);

    detail->disassembleButton->Click();
    EXPECT_EQ(Player::playerGold, 0);
    EXPECT_EQ(Player::inventory.size(), 1u);
    EXPECT_NE(RowOf(item), nullptr);
    EXPECT_TRUE(Shown("itemDetailPanel")) << "the panel stays open to say why";
    EXPECT_EQ(TextOf("itemHintText"), "装备已锁定，解锁后才能分解");

    // Unlocking is enough: the same button then sells the item for 10 without the detail being
    // reopened.
    detail->Toggle_IsLock->SetIsOn(false);
    detail->disassembleButton->Click();
    EXPECT_EQ(Player::playerGold, 10);
    EXPECT_FALSE(Shown("itemDetailPanel"));
    // The sale takes the button's listener away, so another press cannot pay again.
    EXPECT_EQ(detail->disassembleButton->onClick.ListenerCount(), 0u);
}

TEST_F(ItemDetail, TheDisassembleButtonDoesNothingWhileAWornItemIsShown) {
    EquipmentPtr carried = Carry(EquipmentType::Boots);
    // Gives the button the boots to act on first. If that link outlived the switch to the worn
    // helmet, the press below would sell them for 10.
    ClickRow(carried);
    Wear(Item(EquipmentType::Helmet));
    SlotOf(EquipmentType::Helmet).button->Click();
    EXPECT_EQ(TextOf("itemHintText"), "") << "a new detail starts without a hint";
    detail->disassembleButton->Click();
    EXPECT_EQ(Player::playerGold, 0);
    EXPECT_EQ(Player::inventory, std::vector<EquipmentPtr>{carried});
    EXPECT_EQ(TextOf("itemHintText"), "穿戴中的装备不能在这里分解，请先卸下") << "the press says why";
}

TEST_F(ItemDetail, DisassemblingFromTheDetailTakesOnlyTheItemShownAndPaysItOnce) {
    EquipmentPtr worn = Carry(Item(EquipmentType::Helmet, EquipmentRarity::Rare));
    EquipmentPtr carried = Carry(Item(EquipmentType::Boots, EquipmentRarity::Superior));
    EquipmentPtr other = Carry(EquipmentType::Gloves);
    // Shows the Rare helmet before it is put on. A listener left from it would add 10,000 to the
    // gold.
    ClickRow(worn);
    detail->equipButton->Click();
    ClickRow(carried);
    // Opens the same item twice, then presses twice. Listeners that stacked up, or a second press
    // that still worked, would pay 2000 instead of 1000.
    ClickRow(carried);
    detail->disassembleButton->Click();
    detail->disassembleButton->Click();

    EXPECT_EQ(Player::playerGold, 1000);
    EXPECT_EQ(Player::GetEquipmentByEquipmentType(EquipmentType::Helmet), worn);
    EXPECT_EQ(Player::inventory, std::vector<EquipmentPtr>{other});
    EXPECT_EQ(RowOf(carried), nullptr);
    EXPECT_EQ(ShownRows().size(), 1u);
    EXPECT_FALSE(Shown("itemDetailPanel"));
    EXPECT_EQ(TextOf("inventoryCountText"), "背包: 1/100");
}

TEST_F(ItemDetail, UnequippingIntoAFullBagKeepsTheItemOnAndStillRestartsTheFight) {
    EquipmentPtr boots = Wear(Item(EquipmentType::Boots, EquipmentRarity::Epic));
    // Fills the bag directly and refreshes once afterwards, which spares a full UpdateUI per item.
    while (Player::inventory.size() < Player::MAX_INVENTORY_SIZE) {
        Player::inventory.push_back(Item(EquipmentType::Helmet));
    }
    ui->UpdateUI();
    const Monster* before = battle->currentMonster.get();
    Player::playerCurrentHealth = 1;
    SlotOf(EquipmentType::Boots).button->Click();
    detail->unequipButton->Click();

    // With no room the boots stay on, in both the player's data and the slot, yet the detail
    // closes and the fight restarts with a new monster and full health.
    EXPECT_EQ(Player::GetEquipmentByEquipmentType(EquipmentType::Boots), boots);
    EXPECT_EQ(Player::inventory.size(), 100u);
    EXPECT_EQ(SlotOf(EquipmentType::Boots).equipment, boots);
    EXPECT_EQ(SlotOf(EquipmentType::Boots).Name->GetColor(), Color(1, 0, 1));
    EXPECT_FALSE(Shown("itemDetailPanel"));
    EXPECT_NE(battle->currentMonster.get(), before);
    EXPECT_EQ(Player::playerCurrentHealth, Player::playerMaxHealth);
    // This line is in the log at a level other than Info, or the fixture would not have kept it.
    EXPECT_EQ(notices, std::vector<std::string>{"OnUnequipButton"});
    EXPECT_EQ(TextOf("equipmentHintText"), "背包已满（100/100），无法卸下")
        << "the closed detail cannot say it";
}

TEST_F(ItemDetail, UnequippingPutsTheItemBackInTheBagAsANewRow) {
    EquipmentPtr boots = Wear(Item(EquipmentType::Boots, EquipmentRarity::Epic));
    // Given after the boots were put on; the 200 at the end shows that nothing of it counts once
    // they are off.
    boots->attack = 1;
    SlotOf(EquipmentType::Boots).button->Click();
    detail->unequipButton->Click();

    EXPECT_EQ(Player::GetEquipmentByEquipmentType(EquipmentType::Boots), nullptr);
    EXPECT_EQ(Player::inventory, std::vector<EquipmentPtr>{boots});
    ASSERT_NE(RowOf(boots), nullptr);
    EXPECT_EQ(SlotOf(EquipmentType::Boots).equipment, nullptr);
    EXPECT_EQ(Player::playerAttack, 200);
}

// Two worn items that cost 100 gold at upgrade level 0 and 200 at level 1.
class UpgradeAll : public EquipmentScreenTest {
protected:
    // The base SetUp comes first: Wear needs the started scene and its ui and detail pointers.
    void SetUp() override {
        EquipmentScreenTest::SetUp();
        helmet = Wear(Item(EquipmentType::Helmet));
        boots = Wear(Item(EquipmentType::Boots));
    }
    // Checks both levels and the gold together, so an upgrade that was not paid for, or paid
    // twice, shows up.
    void Levels(int helmetLevel, int bootsLevel, const BigInt& gold) {
        EXPECT_EQ(helmet->upgradeLevel, helmetLevel);
        EXPECT_EQ(boots->upgradeLevel, bootsLevel);
        EXPECT_EQ(Player::playerGold, gold);
    }
    EquipmentPtr helmet, boots;
};

TEST_F(UpgradeAll, EachPassUpgradesEveryAffordableItemOnceATenthOfASecondApart) {
    Player::playerGold = 650;
    // Emptied so that any refresh can be seen by the text coming back.
    ui->totalStatsText->SetText("");
    ui->upgradeAllButton->Click();
    // The first upgrade happens within the click: 650 less 100. The rest wait for frames.
    Levels(1, 0, 550);
    Frames(1, 0.05f);
    Levels(1, 0, 550);
    // Brings the wait to 0.11 seconds, past the tenth that 0.05 had not reached, so the boots get
    // their turn.
    Frames(1, 0.06f);
    Levels(1, 1, 450);
    Frames(1, 0.1f);
    // The second pass starts with the helmet at its new price of 200. Over the whole run 650 less
    // 100, 100, 200 and 200 leaves 50.
    Levels(2, 1, 250);
    Frames(1, 0.1f);
    Levels(2, 2, 50);
    EXPECT_NE(TextOf("totalStatsText"), "") << "each upgrade refreshes the screen";
    ui->totalStatsText->SetText("");
    // Neither item can be paid for with 50, so the routine ends here, and ending refreshes the
    // totals without an upgrade.
    Frames(1, 0.1f);
    Levels(2, 2, 50);
    EXPECT_TRUE(TextOf("totalStatsText").starts_with("装备总属性:\n生命")) << "the end refreshes the totals";
    Frames(10, 0.1f);
    Levels(2, 2, 50);
}

TEST_F(UpgradeAll, WithoutGoldForAnyItemOnePassRefreshesTheTotalsAndEnds) {
    // One short of the cheapest upgrade, so the routine ends within the click.
    Player::playerGold = 99;
    ui->totalStatsText->SetText("");
    ui->upgradeAllButton->Click();
    Levels(0, 0, 99);
    EXPECT_NE(TextOf("totalStatsText"), "");
    // Gold that arrives later must not be spent, which shows that no routine is left waiting for
    // it.
    Player::playerGold = 10'000;
    Frames(5, 0.1f);
    Levels(0, 0, 10'000);
}

// Under the top row: how many upgrades the routine made when it ends, or why it made none.
TEST_F(UpgradeAll, TheEndSaysHowManyUpgradesOrWhyThereWereNone) {
    Player::playerGold = 99;
    ui->upgradeAllButton->Click();
    EXPECT_EQ(TextOf("equipmentHintText"), "金币不足，没有可以强化的装备");
    // Enough for exactly three upgrades: helmet 100, boots 100, helmet 200. That leaves levels 2
    // and 1, no gold, and a count of 3.
    Player::playerGold = 100 + 100 + 200;
    ui->upgradeAllButton->Click();
    EXPECT_EQ(TextOf("equipmentHintText"), "金币不足，没有可以强化的装备") << "until it ends";
    Frames(10, 0.1f);
    Levels(2, 1, 0);
    EXPECT_EQ(TextOf("equipmentHintText"), "一键强化完成：共强化 3 次");
    ui->equipmentTabButton->Click();
    EXPECT_EQ(TextOf("equipmentHintText"), "") << "a tab of the screen starts afresh";

    // Takes both items off, so the button reports that nothing is worn and not that gold is short.
    SlotOf(EquipmentType::Helmet).button->Click();
    detail->unequipButton->Click();
    SlotOf(EquipmentType::Boots).button->Click();
    detail->unequipButton->Click();
    ui->upgradeAllButton->Click();
    EXPECT_EQ(TextOf("equipmentHintText"), "没有穿戴的装备可以强化");
}

TEST_F(UpgradeAll, ASecondClickRunsASecondRoutineBesideTheFirst) {
    // The first click takes 100 for the helmet, the second takes 200 for the same helmet at level
    // 1, leaving 100. A tenth of a second later that pays for the boots once, and the other
    // routine finds nothing left to spend.
    Player::playerGold = 100 + 200 + 100;
    ui->upgradeAllButton->Click();
    ui->upgradeAllButton->Click();
    Levels(2, 0, 100);  // each routine upgraded the helmet at once
    Frames(1, 0.1f);
    Levels(2, 1, 0);
    Frames(10, 0.1f);
    Levels(2, 1, 0);
}

TEST_F(ItemDetail, AnItemUnlockedWhileShownAndThenTakenByAFilterClosesItsDetail) {
    EquipmentPtr item = Carry(EquipmentType::Necklace);
    item->isLock = true;
    // The filter matches from the start, but the lock holds it off for the first frame, so the
    // detail stays open.
    ui->filters.autoDisassembleCommon = true;
    ClickRow(item);
    Frames(1);
    EXPECT_TRUE(Shown("itemDetailPanel"));

    // Unlocking removes the last obstacle. The next frame sells the item from under the open
    // detail, which then has to close and drop its button's listener.
    detail->Toggle_IsLock->SetIsOn(false);
    Frames(1);
    EXPECT_TRUE(Player::inventory.empty());
    EXPECT_EQ(Player::playerGold, 10);
    EXPECT_FALSE(Shown("itemDetailPanel")) << "nothing may equip or sell the item again";
    EXPECT_EQ(detail->disassembleButton->onClick.ListenerCount(), 0u);
}

}  // namespace
