#include "screens/EquipmentUI.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleSystem.h"
#include "core/Button.h"
#include "core/Format.h"
#include "core/PlayerDialogs.h"
#include "core/Services.h"
#include "core/Text.h"
#include "core/Toggle.h"
#include "equipment/Equipment.h"
#include "equipment/SetBonus.h"
#include "equipment/UpgradeCosts.h"
#include "screens/InventoryItemUI.h"
#include "screens/ItemDetailUI.h"

namespace {

// Adds value under name, a name seen first going to the end.
void AddTo(StatList& totals, std::string_view name, const BigInt& value) {
    auto found =
        std::find_if(totals.begin(), totals.end(), [&](const auto& entry) { return entry.first == name; });
    if (found == totals.end()) {
        totals.emplace_back(name, value);
    } else {
        found->second += value;
    }
}

void CountSet(std::vector<std::pair<MonsterType, int>>& sets, MonsterType set) {
    auto found =
        std::find_if(sets.begin(), sets.end(), [&](const auto& entry) { return entry.first == set; });
    if (found == sets.end()) {
        sets.emplace_back(set, 1);
    } else {
        ++found->second;
    }
}

}  // namespace

EquipmentUI::EquipmentUI()
    : countText([this](Widget& text) {
          static_cast<Text&>(text).SetText(Format("背包: {0}/{1}", shownCount, Player::MAX_INVENTORY_SIZE));
      }),
      totalsText([this](Widget& text) { static_cast<Text&>(text).SetText(TotalStatsText()); }) {}

void EquipmentUI::Awake() {
    Instance = this;
}

void EquipmentUI::Start() {
    equipmentTabButton->onClick.AddListener([this] { ShowPanel(true); });
    inventoryTabButton->onClick.AddListener([this] { ShowPanel(false); });
    disassembleAllButton->onClick.AddListener([this] { StartCoroutine(AskDisassembleAll()); });
    SyncTogglesFromFlags();
    upgradeAllButton->onClick.AddListener([this] { OnUpgradeAllButton(); });
    BindFilterToggles();
    ShowPanel(true);
}

void EquipmentUI::Update() {
    AutoDisassembleItems();
}

uint64_t EquipmentUI::QuietFrames(float, uint64_t most) const {
    bool takes =
        filters.AnyOn() && std::any_of(Player::inventory.begin(), Player::inventory.end(),
                                       [this](const EquipmentPtr& item) { return filters.Takes(*item); });
    return takes ? 0 : most;
}

void EquipmentUI::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
    // A battle that outlives the screen must not refresh it any more.
    if (BattleSystem::instance && BattleSystem::instance->equipmentUI == this) {
        BattleSystem::instance->equipmentUI = nullptr;
    }
}

// 背包 shows the bag alone, across the whole panel; 装备 shows what is worn beside it.
void EquipmentUI::ShowPanel(bool showEquipment) {
    equipmentPanel->SetActive(showEquipment);
    inventoryPanel->SetActive(true);
    ShowEquipmentHint("");
    UpdateUI();
}

// Rows are only ever added here: whatever takes an item out of the bag takes its row away too.
void EquipmentUI::UpdateUI() {
    if (!RowsStillCover()) {
        for (const EquipmentPtr& item : Player::inventory) {
            if (!EquipmentObjPairs.contains(item)) {
                SceneObject& row = GetScene().Instantiate(inventoryItemPrefab, inventoryContent);
                row.GetComponent<InventoryItemUI>()->Initialize(item);
                EquipmentObjPairs.emplace(item, &row);
            }
        }
        rowsMadeFor.clear();
        for (const EquipmentPtr& item : Player::inventory) {
            rowsMadeFor.push_back(item.get());
        }
        rowsCounted = EquipmentObjPairs.size();
    }
    shownCount = Player::inventory.size();
    countText.Into(inventoryCountText);
    UpdateTotalStats();
}

// Every kill refreshes the screen, and nearly always the bag is as it was: each item of it had its
// row the last time, and a row can only have gone since with its item or, leaving the bag as it
// was, by counting one row fewer.
bool EquipmentUI::RowsStillCover() const {
    return EquipmentObjPairs.size() == rowsCounted && Player::inventory.size() == rowsMadeFor.size() &&
           std::equal(Player::inventory.begin(), Player::inventory.end(), rowsMadeFor.begin(),
                      [](const EquipmentPtr& item, const Equipment* made) { return item.get() == made; });
}

void EquipmentUI::OnUpgradeAllButton() {
    StartCoroutine(UpgradeAll());
}

// Each pass upgrades every worn item the gold still covers once, a tenth of a second apart, and
// passes go on until one upgrades nothing. The new strength reaches the fight with the next monster.
Routine EquipmentUI::UpgradeAll() {
    bool upgraded = true;
    int upgrades = 0;
    while (upgraded) {
        upgraded = false;
        std::vector<EquipmentPtr> worn;
        for (const auto& [slot, item] : Player::equippedItems) {
            worn.push_back(item);
        }
        for (const EquipmentPtr& item : worn) {
            BigInt cost = UpgradeCosts::UpgradeCost(*item);
            if (Player::playerGold >= cost) {
                Player::playerGold -= cost;
                Player::UpgradeItem(item);
                upgraded = true;
                ++upgrades;
                UpdateUI();
                co_await WaitForSeconds(0.1f);
            }
        }
    }
    UpdateTotalStats();
    if (upgrades > 0) {
        ShowEquipmentHint(Format("一键强化完成：共强化 {0} 次", upgrades));
    } else {
        ShowEquipmentHint(Player::equippedItems.empty() ? "没有穿戴的装备可以强化"
                                                        : "金币不足，没有可以强化的装备");
    }
}

void EquipmentUI::AutoDisassembleItems() {
    if (!filters.AnyOn()) {
        return;
    }
    auto doomed = [this](const EquipmentPtr& item) { return filters.Takes(*item); };
    // Nearly every frame nothing matches: the bag, its rows and the texts are left as they are.
    if (std::none_of(Player::inventory.begin(), Player::inventory.end(), doomed)) {
        return;
    }
    bool shownItemGoes = false;
    std::vector<EquipmentPtr> snapshot = Player::inventory;
    for (const EquipmentPtr& item : snapshot) {
        if (doomed(item)) {
            shownItemGoes = shownItemGoes || item == itemDetail->selectedItem;
            BreakDown(item);
        }
    }
    // The player may have unlocked the item on show: its panel must not equip what was just sold.
    if (shownItemGoes) {
        itemDetail->CloseItemDetail();
    }
    UpdateUI();
}

Routine EquipmentUI::AskDisassembleAll() {
    std::vector<EquipmentPtr> unlocked;
    BigInt gold = 0;
    for (const EquipmentPtr& item : Player::inventory) {
        if (!item->isLock) {
            unlocked.push_back(item);
            gold += Player::DisassemblyValue(*item);
        }
    }
    PlayerDialogs* dialogs = GetServices().dialogs;
    if (unlocked.empty() || !dialogs) {
        ShowEquipmentHint(unlocked.empty() ? "没有可分解的装备（已锁定的装备不会分解）"
                                           : "无法确认，没有分解");
        co_return;
    }
    std::shared_ptr<ConfirmTask> answer = dialogs->ConfirmAction(
        "一键分解",
        Format("分解 {0} 件未锁定的装备，获得 {1} 金币？已锁定的装备会保留。", unlocked.size(), gold),
        "分解");
    co_await WaitFor(answer);
    if (!answer->yes) {
        co_return;
    }
    // What dropped while the player was asked stays: only the items counted go.
    BigInt before = Player::playerGold;
    int gone = DisassembleUnlocked(unlocked);
    ShowEquipmentHint(Format("已分解 {0} 件装备，获得 {1} 金币", gone, Player::playerGold - before));
}

void EquipmentUI::DisassembleAll() {
    DisassembleUnlocked(Player::inventory);
}

int EquipmentUI::DisassembleUnlocked(const std::vector<EquipmentPtr>& items) {
    std::vector<EquipmentPtr> snapshot = items;
    int gone = 0;
    for (const EquipmentPtr& item : snapshot) {
        bool carried =
            std::find(Player::inventory.begin(), Player::inventory.end(), item) != Player::inventory.end();
        if (carried && !item->isLock) {
            BreakDown(item);
            ++gone;
        }
    }
    itemDetail->CloseItemDetail();
    UpdateUI();
    return gone;
}

void EquipmentUI::ShowEquipmentHint(const std::string& hint) {
    if (equipmentHintText) {
        equipmentHintText->SetText(hint);
    }
}

void EquipmentUI::BreakDown(const EquipmentPtr& item) {
    DestroyRowOf(item);
    Player::DisassembleItem(item);
}

void EquipmentUI::DestroyRowOf(const EquipmentPtr& item) {
    auto row = EquipmentObjPairs.find(item);
    if (row != EquipmentObjPairs.end()) {
        GetScene().Destroy(*row->second);
        EquipmentObjPairs.erase(row);
    }
}

// The totals are summed now; their text is made when somebody reads it: every kill refreshes the
// screen.
void EquipmentUI::UpdateTotalStats() {
    shownTotals.clear();
    shownSets.clear();
    for (const auto& [slot, item] : Player::equippedItems) {
        for (const auto& [name, value] : item->GetStats()) {
            AddTo(shownTotals, name, value);
        }
        if (item->isSetItem) {
            CountSet(shownSets, item->setType);
        }
    }
    totalsText.Into(totalStatsText);
}

std::string EquipmentUI::TotalStatsText() const {
    std::string text = "装备总属性:\n";
    for (const auto& [name, value] : shownTotals) {
        text += Format("{0}: {1}\n", name, value);
    }
    for (const auto& [set, count] : shownSets) {
        text += Format("{0}:({1})\n", SetBonus::GetSetTypeNameByMonsterType(set), count);
    }
    return text;
}

void EquipmentUI::SyncTogglesFromFlags() {
    for (size_t i = 0; i < DisassemblyFilters::COUNT; ++i) {
        filterToggles[i]->SetIsOnWithoutNotify(filters.*DisassemblyFilters::Table()[i].flag);
    }
}

void EquipmentUI::BindFilterToggles() {
    for (size_t i = 0; i < DisassemblyFilters::COUNT; ++i) {
        bool& flag = filters.*DisassemblyFilters::Table()[i].flag;
        filterToggles[i]->onValueChanged.AddListener([&flag](bool isOn) { flag = isOn; });
    }
}

void EquipmentUI::ShowItemDetail(const EquipmentPtr& item, bool fromInventory) {
    if (itemDetail) {
        itemDetail->ShowItemDetail(item, fromInventory);
    }
}

void EquipmentUI::OnEquip(const EquipmentPtr& item) {
    if (itemDetail) {
        itemDetail->OnEquip(item);
    }
}

bool EquipmentUI::Disassemble(const EquipmentPtr& equipment, SceneObject& rowObject) {
    return itemDetail && itemDetail->Disassemble(equipment, rowObject);
}
