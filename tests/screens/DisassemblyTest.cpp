/*
 * Checks how bagged items turn into gold, either taken by the filters as a frame runs or sold
 * together by the bulk button. A test fills the bag through the fixture's Carry, switches filters
 * on by flag or by toggle, runs frames or clicks, then compares the bag, the rows, the gold and
 * the hint texts. Setting a flag is only half of a filter test: Frames has to follow before the
 * result is read. The bulk sale instead depends on an answer from the dialog service. The last two
 * tests cover the totals of worn equipment and the two-way link between flags and toggles.
 */
#include <functional>

#include "EquipmentFixture.h"
#include "support/CaseName.h"

namespace {

using Disassembly = EquipmentScreenTest;

// Dereferences the lookup unchecked, so the name must be one the filters know. The reference is to
// the live flag: assigning through it switches the filter without touching its toggle.
bool& Flag(EquipmentUI& ui, std::string_view name) {
    return *ui.filters.Flag(name);
}

// One item against one choice of switched-on flags. The item is built with the rarity, then
// altered by dress; taken and gold must hold after a single frame.
struct FilterCase {
    const char* what;
    std::vector<const char*> flags;
    EquipmentRarity rarity;
    std::function<void(Equipment&)> dress;  // set membership and side values
    // Covers bag and row together: true means gone from both, false means still in both.
    bool taken;
    // The player's whole gold afterwards, so 0 when the item stays.
    long long gold;
};

// Keeps the item as Item built it, outside any set, which is what the non-set filter takes.
void NoSet(Equipment&) {}
void InASet(Equipment& item) {
    item.isSetItem = true;
}
// Gives the item both things that hold the first two filters back: the set keeps off the non-set
// filter, the positive LifeSteal keeps off the side-effects one. A rarity case dressed this way
// shows that the rarity flag works regardless of either.
void SetWithSide(Equipment& item) {
    item.isSetItem = true;
    item.subAttribute = EquipmentAttributeType::LifeSteal;
    item.LifeSteal = 3;
}

// The body below runs once per FilterCase, each time on a newly started scene, so neither flags
// nor gold carry over between cases.
class Filters : public EquipmentScreenTest, public testing::WithParamInterface<FilterCase> {};

TEST_P(Filters, TakeWhatTheyMatchWithinAFrame) {
    const FilterCase& c = GetParam();
    EquipmentPtr item = Item(EquipmentType::Chestplate, c.rarity);
    c.dress(*item);
    Carry(item);
    // Flags go on after Carry, so the item already has its row and the frame has to remove both.
    for (const char* flag : c.flags) {
        Flag(*ui, flag) = true;
    }
    Frames(1);
    EXPECT_EQ(Player::inventory.empty(), c.taken);
    // RowOf gives nullptr when the screen has no entry for the item, so this catches a row left
    // behind by an item that was sold.
    EXPECT_EQ(RowOf(item) == nullptr, c.taken);
    EXPECT_EQ(Player::playerGold, BigInt(c.gold));
}

// Six flags for the rarities Common to Legendary. Transcendent has none, which the "no rarity flag
// takes transcendent" case relies on.
const char* const RARITY_FLAGS[] = {"autoDisassembleCommon",   "autoDisassembleUncommon",
                                    "autoDisassembleSuperior", "autoDisassembleRare",
                                    "autoDisassembleEpic",     "autoDisassembleLegendary"};
const std::vector<const char*> ALL_RARITY_FLAGS(std::begin(RARITY_FLAGS), std::end(RARITY_FLAGS));

// The payout grows tenfold per rarity: Common 10, Uncommon 100, Superior 1000, Rare 10,000, Epic
// 100,000, Legendary 1,000,000, Transcendent 10,000,000. One matching flag is enough to take an
// item, and a rarity flag matches its own rarity alone: Legendary leaves Epic, Common leaves
// Uncommon.
INSTANTIATE_TEST_SUITE_P(
    EachFlag, Filters,
    testing::Values(
        FilterCase{"non set leaves a Legendary set item",
                   {"autoDisassembleNonSet"},
                   EquipmentRarity::Legendary,
                   SetWithSide,
                   false,
                   0},
        FilterCase{"non set leaves a set item",
                   {"autoDisassembleNonSet"},
                   EquipmentRarity::Common,
                   InASet,
                   false,
                   0},
        FilterCase{"non set takes a plain Legendary",
                   {"autoDisassembleNonSet"},
                   EquipmentRarity::Legendary,
                   NoSet,
                   true,
                   1'000'000},
        FilterCase{"no side effects takes a set item without one",
                   {"autoDisassembleNoSideEffects"},
                   EquipmentRarity::Rare,
                   InASet,
                   true,
                   10'000},
        FilterCase{"no side effects leaves life steal",
                   {"autoDisassembleNoSideEffects"},
                   EquipmentRarity::Rare,
                   SetWithSide,
                   false,
                   0},
        FilterCase{"no side effects takes a negative side value",
                   {"autoDisassembleNoSideEffects"},
                   EquipmentRarity::Common,
                   [](Equipment& item) {
                       item.isSetItem = true;
                       // Only a value above zero holds the side-effects filter back: with -4 here
                       // the item is still taken for 10, while LifeSteal 3 in SetWithSide keeps
                       // one in the bag.
                       item.ThornsDamage = -4;
                   },
                   true,
                   10},
        FilterCase{
            "common takes common", {"autoDisassembleCommon"}, EquipmentRarity::Common, SetWithSide, true, 10},
        FilterCase{
            "common leaves uncommon", {"autoDisassembleCommon"}, EquipmentRarity::Uncommon, NoSet, false, 0},
        FilterCase{
            "uncommon", {"autoDisassembleUncommon"}, EquipmentRarity::Uncommon, SetWithSide, true, 100},
        FilterCase{
            "superior", {"autoDisassembleSuperior"}, EquipmentRarity::Superior, SetWithSide, true, 1000},
        FilterCase{"rare", {"autoDisassembleRare"}, EquipmentRarity::Rare, SetWithSide, true, 10'000},
        FilterCase{"epic", {"autoDisassembleEpic"}, EquipmentRarity::Epic, SetWithSide, true, 100'000},
        FilterCase{"legendary",
                   {"autoDisassembleLegendary"},
                   EquipmentRarity::Legendary,
                   SetWithSide,
                   true,
                   1'000'000},
        FilterCase{
            "legendary leaves epic", {"autoDisassembleLegendary"}, EquipmentRarity::Epic, NoSet, false, 0},
        FilterCase{"no rarity flag takes transcendent", ALL_RARITY_FLAGS, EquipmentRarity::Transcendent,
                   NoSet, false, 0},
        FilterCase{"non set takes a plain transcendent",
                   {"autoDisassembleNonSet"},
                   EquipmentRarity::Transcendent,
                   NoSet,
                   true,
                   10'000'000},
        FilterCase{"no side effects takes a transcendent set item",
                   {"autoDisassembleNoSideEffects"},
                   EquipmentRarity::Transcendent,
                   InASet,
                   true,
                   10'000'000},
        FilterCase{"nothing takes a transcendent set item with a side value",
                   {"autoDisassembleNonSet", "autoDisassembleNoSideEffects", "autoDisassembleCommon",
                    "autoDisassembleUncommon", "autoDisassembleSuperior", "autoDisassembleRare",
                    "autoDisassembleEpic", "autoDisassembleLegendary"},
                   EquipmentRarity::Transcendent,
                   SetWithSide,
                   false,
                   0}),
    NameFromWhat());

// Two helmets alike but for the lock, so the lock alone decides which one stays.
TEST_F(Disassembly, ALockedItemStaysWhateverTheFilters) {
    EquipmentPtr locked = Carry(EquipmentType::Helmet);
    locked->isLock = true;
    EquipmentPtr unlocked = Carry(EquipmentType::Helmet);
    // Walks the real table instead of a written list, so a filter added there is switched on here
    // too.
    for (const DisassemblyFilters::Filter& filter : DisassemblyFilters::Table()) {
        Flag(*ui, filter.name) = true;
    }
    Frames(3);
    // The pointers are compared, so it must be this very helmet that is left, not one like it.
    EXPECT_EQ(Player::inventory, std::vector<EquipmentPtr>{locked});
    EXPECT_NE(RowOf(locked), nullptr);
    EXPECT_EQ(RowOf(unlocked), nullptr);
    // One Common helmet pays 10 once, although the filters had three frames to run in.
    EXPECT_EQ(Player::playerGold, 10);
    EXPECT_EQ(TextOf("inventoryCountText"), "背包: 1/100");
}

// Goes through the toggle, as a player would, and expects the flag to follow at once; the sale is
// looked for after the next frame.
TEST_F(Disassembly, SwitchingAFilterOnClearsEveryMatchAtOnce) {
    for (int i = 0; i < 3; ++i) {
        Carry(EquipmentType::Boots);
    }
    EquipmentPtr rare = Carry(Item(EquipmentType::Boots, EquipmentRarity::Rare));
    ToggleOf("disassembleCommon").SetIsOn(true);
    EXPECT_TRUE(ui->filters.autoDisassembleCommon);
    Frames(1);
    EXPECT_EQ(Player::inventory, std::vector<EquipmentPtr>{rare});
    EXPECT_EQ(ShownRows().size(), 1u);
    // Three Common boots at 10 each. The Rare would have added 10,000.
    EXPECT_EQ(Player::playerGold, 30);
    EXPECT_EQ(TextOf("inventoryCountText"), "背包: 1/100");

    ToggleOf("disassembleCommon").SetIsOn(false);
    EXPECT_FALSE(ui->filters.autoDisassembleCommon);
    // With the filter off again a new Common item must survive the frame, making two with the
    // Rare.
    Carry(EquipmentType::Boots);
    Frames(1);
    EXPECT_EQ(Player::inventory.size(), 2u);
}

// With no filter on, or none matching, the frame leaves the screen exactly as it was: an item put
// in the bag behind the screen's back gets no row from it.
TEST_F(Disassembly, AFrameWithNothingToTakeRefreshesNothing) {
    for (bool filterOn : {false, true}) {
        ui->filters.autoDisassembleCommon = filterOn;
        // Pushed straight into the bag because Carry would call UpdateUI and create the row this
        // test must not see. The second pass adds another Epic, which the Common filter does not
        // match, so the text still reads 0/100 with two items in the bag.
        Player::inventory.push_back(Item(EquipmentType::Gloves, EquipmentRarity::Epic));
        Frames(2);
        EXPECT_TRUE(ui->EquipmentObjPairs.empty()) << filterOn;
        EXPECT_EQ(TextOf("inventoryCountText"), "背包: 0/100") << filterOn;
    }
}

TEST_F(Disassembly, BulkDisassemblyPaysForEveryUnlockedItemAndKeepsTheLockedInOrder) {
    EquipmentPtr lockedFirst = Carry(Item(EquipmentType::Helmet, EquipmentRarity::Legendary));
    Carry(Item(EquipmentType::Boots, EquipmentRarity::Common));
    Carry(Item(EquipmentType::Gloves, EquipmentRarity::Uncommon));
    EquipmentPtr lockedSecond = Carry(Item(EquipmentType::Boots, EquipmentRarity::Epic));
    Carry(Item(EquipmentType::Necklace, EquipmentRarity::Rare));
    lockedFirst->isLock = lockedSecond->isLock = true;
    // Opens the detail on an item that will not be sold, so the check below shows that the bulk
    // sale closes the panel even then.
    ClickRow(lockedSecond);

    // The fake dialog answers yes, and no frame is run before the checks: the whole sale has to be
    // done by the time Click returns.
    services.dialogs.confirmYes = true;
    ui->disassembleAllButton->Click();
    // Three unlocked items: Common 10, Uncommon 100 and Rare 10,000 make 10110. The locked
    // Legendary and Epic enter neither the count nor the sum.
    EXPECT_EQ(services.dialogs.questions,
              std::vector<std::string>{"分解 3 件未锁定的装备，获得 10110 金币？已锁定的装备会保留。"});
    EXPECT_EQ(TextOf("equipmentHintText"), "已分解 3 件装备，获得 10110 金币");
    EXPECT_EQ(Player::playerGold, 10 + 100 + 10'000);
    EXPECT_EQ(Player::inventory, (std::vector<EquipmentPtr>{lockedFirst, lockedSecond}));
    std::vector<InventoryItemUI*> rows = ShownRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->item, lockedFirst);
    EXPECT_EQ(rows[1]->item, lockedSecond);
    EXPECT_FALSE(Shown("itemDetailPanel"));
    EXPECT_EQ(TextOf("inventoryCountText"), "背包: 2/100");
}

// Dialogs that keep the question open until the test answers it, as a player who takes their time.
class HeldDialogs : public FakeDialogs {
public:
    // Records the request as title, question and yes label joined by bars, then hands back a task
    // that is not complete. A later call replaces open, so Answer reaches only the newest
    // question.
    std::shared_ptr<ConfirmTask> ConfirmAction(const std::string& title, const std::string& question,
                                               const std::string& yes) override {
        asked.push_back(title + "|" + question + "|" + yes);
        open = std::make_shared<ConfirmTask>();
        return open;
    }
    // Needs an earlier ConfirmAction, since open is null until then. The answer is stored before
    // Complete, so whoever is woken by the completion reads the right value.
    void Answer(bool yes) {
        open->yes = yes;
        open->Complete();
    }
    std::vector<std::string> asked;
    // Shared with the caller that waits on it, so the test and the waiting code hold the same
    // task.
    std::shared_ptr<ConfirmTask> open;
};

// 一键分解 asks first, in a dialog of its own; a no changes nothing, nothing to sell asks nothing,
// and what arrives while the player makes up their mind stays in the bag.
TEST_F(Disassembly, BulkDisassemblyAsksFirstAndSellsOnlyWhatItCounted) {
    HeldDialogs dialogs;
    // The record keeps a plain pointer to this local object. It is set to null further down,
    // before the object goes out of scope.
    services.record.dialogs = &dialogs;
    EquipmentPtr locked = Carry(Item(EquipmentType::Helmet, EquipmentRarity::Rare));
    locked->isLock = true;
    ui->disassembleAllButton->Click();
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(TextOf("equipmentHintText"), "没有可分解的装备（已锁定的装备不会分解）");

    Carry(Item(EquipmentType::Boots, EquipmentRarity::Uncommon));
    ui->disassembleAllButton->Click();
    EXPECT_EQ(dialogs.asked, std::vector<std::string>{
                                 "一键分解|分解 1 件未锁定的装备，获得 100 金币？已锁定的装备会保留。|分解"});
    // After a no, the locked helmet and the Uncommon boots are both still there and no gold has
    // been paid.
    dialogs.Answer(false);
    Frames(1);
    EXPECT_EQ(Player::inventory.size(), 2u);
    EXPECT_EQ(Player::playerGold, 0);

    ui->disassembleAllButton->Click();
    // Arrives while the second question is open. Had the sale counted the bag again on the yes,
    // these Epic gloves would have gone too, for 100,000 on top of the 100.
    EquipmentPtr arrived = Carry(Item(EquipmentType::Gloves, EquipmentRarity::Epic));
    dialogs.Answer(true);
    Frames(1);
    EXPECT_EQ(Player::inventory, (std::vector<EquipmentPtr>{locked, arrived}));
    EXPECT_EQ(Player::playerGold, 100);
    EXPECT_EQ(TextOf("equipmentHintText"), "已分解 1 件装备，获得 100 金币");

    // Without a dialog service there is nobody to ask, so the button sells nothing and says so,
    // although the unlocked gloves are in the bag.
    services.record.dialogs = nullptr;
    ui->disassembleAllButton->Click();
    EXPECT_EQ(Player::inventory.size(), 2u);
    EXPECT_EQ(TextOf("equipmentHintText"), "无法确认，没有分解");
}

TEST_F(Disassembly, TheTotalsSumWhatIsWornAndCountEachSetInTheOrderItFirstComes) {
    EXPECT_EQ(TextOf("totalStatsText"), "装备总属性:\n");
    // Sets the item up before Wear, which carries it and puts it on through its detail panel, so
    // the totals refresh the way they do in play.
    auto wear = [this](EquipmentType type, bool inSet, MonsterType set, auto&& dress) {
        EquipmentPtr item = Item(type);
        item->isSetItem = inSet;
        item->setType = set;
        dress(*item);
        Wear(item);
    };
    wear(EquipmentType::Boots, true, MonsterType::Gold, [](Equipment& i) { i.LifeSteal = 5; });
    wear(EquipmentType::Helmet, true, MonsterType::Gold, [](Equipment& i) { i.health = 10; });
    // Has a set type but is no set item, so it adds its defense and no set piece; counted, it
    // would make the second set 2 instead of 1.
    wear(EquipmentType::Gloves, false, MonsterType::Exp, [](Equipment& i) { i.defense = 3; });
    wear(EquipmentType::Chestplate, true, MonsterType::Exp, [](Equipment& i) { i.attack = 2; });
    // Third piece of the first set after boots and helmet, hence 3. Its attack of 1 joins the
    // chestplate's 2 for the total of 3.
    wear(EquipmentType::Necklace, true, MonsterType::Gold, [](Equipment& i) { i.attack = 1; });
    EXPECT_EQ(
        TextOf("totalStatsText"),
        "装备总属性:\n生命: 10\n防御: 3\n攻击: 3\n穿甲: 0\n额外伤害: 0\n吸血: 5\n反伤: 0\n增伤: 0\n连击: 0\n"
        "金币套装:(3)\n经验套装:(1)\n");
}

TEST_F(Disassembly, FlagsAndTogglesFollowEachOtherInTheSaveOrder) {
    // Order matters as well as content: entry i is compared with entry i of the table. Only the
    // first two widget names end in Toggle.
    const char* const expected[][2] = {
        {"autoDisassembleNonSet", "disassembleNonSetToggle"},
        {"autoDisassembleNoSideEffects", "disassembleNoSideEffectsToggle"},
        {"autoDisassembleCommon", "disassembleCommon"},
        {"autoDisassembleUncommon", "disassembleUncommon"},
        {"autoDisassembleSuperior", "disassembleSuperior"},
        {"autoDisassembleRare", "disassembleRare"},
        {"autoDisassembleEpic", "disassembleEpic"},
        {"autoDisassembleLegendary", "disassembleLegendary"},
    };
    std::span<const DisassemblyFilters::Filter> filters = DisassemblyFilters::Table();
    // Has to stop the test on a mismatch, because the loop uses the table's length to index
    // expected.
    ASSERT_EQ(filters.size(), std::size(expected));
    for (size_t i = 0; i < filters.size(); ++i) {
        auto [flag, toggleName] = expected[i];
        EXPECT_EQ(std::string_view(filters[i].name), flag);
        EXPECT_EQ(std::string_view(filters[i].toggle), toggleName);
        Toggle& toggle = *scene.FindObject(toggleName)->GetComponent<Toggle>();
        EXPECT_FALSE(toggle.IsOn()) << "filters start off";

        // From toggle to flag: a press must reach the flag with no further call.
        toggle.SetIsOn(true);
        EXPECT_TRUE(Flag(*ui, flag)) << toggleName;
        toggle.SetIsOn(false);
        EXPECT_FALSE(Flag(*ui, flag)) << toggleName;

        // From flag to toggle: after a direct write, SyncTogglesFromFlags is what brings the
        // toggle into line. Each round ends with the filter off again.
        Flag(*ui, flag) = true;
        ui->SyncTogglesFromFlags();
        EXPECT_TRUE(toggle.IsOn()) << flag;
        Flag(*ui, flag) = false;
        ui->SyncTogglesFromFlags();
        EXPECT_FALSE(toggle.IsOn()) << flag;
    }
}

}  // namespace
