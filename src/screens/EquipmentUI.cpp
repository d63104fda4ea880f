#include "screens/EquipmentUI.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleSystem.h"
#include "core/Button.h"
#include "core/Format.h"
#include "core/Log.h"
#include "core/PlayerDialogs.h"
#include "core/Services.h"
#include "core/Text.h"
#include "core/Toggle.h"
#include "equipment/Equipment.h"
#include "equipment/SetBonus.h"
#include "screens/EquipmentSlot.h"
#include "screens/InventoryItemUI.h"

namespace {

// Each filter flag beside its toggle, in the order the save game keeps them.
struct Filter {
    bool EquipmentUI::*flag;
    Toggle* EquipmentUI::*toggle;
};
constexpr Filter FILTERS[] = {
    {&EquipmentUI::autoDisassembleNonSet, &EquipmentUI::disassembleNonSetToggle},
    {&EquipmentUI::autoDisassembleNoSideEffects, &EquipmentUI::disassembleNoSideEffectsToggle},
    {&EquipmentUI::autoDisassembleCommon, &EquipmentUI::disassembleCommon},
    {&EquipmentUI::autoDisassembleUncommon, &EquipmentUI::disassembleUncommon},
    {&EquipmentUI::autoDisassembleSuperior, &EquipmentUI::disassembleSuperior},
    {&EquipmentUI::autoDisassembleRare, &EquipmentUI::disassembleRare},
    {&EquipmentUI::autoDisassembleEpic, &EquipmentUI::disassembleEpic},
    {&EquipmentUI::autoDisassembleLegendary, &EquipmentUI::disassembleLegendary},
};

// The rarity filters by rarity, Common first. Transcendent items have none: only the set and
// side-attribute filters take them.
constexpr bool EquipmentUI::*RARITY_FILTERS[] = {
    &EquipmentUI::autoDisassembleCommon,   &EquipmentUI::autoDisassembleUncommon,
    &EquipmentUI::autoDisassembleSuperior, &EquipmentUI::autoDisassembleRare,
    &EquipmentUI::autoDisassembleEpic,     &EquipmentUI::autoDisassembleLegendary,
};

constexpr const char* HIGHEST_STAR = "已达最高星级（10星），无法继续升星";

bool HasNoSideEffects(const Equipment& item) {
    return item.PierceArmor <= 0 && item.ExtraDamage <= 0 && item.LifeSteal <= 0 && item.ThornsDamage <= 0 &&
           item.DamageReduction <= 0 && item.CriticalStrike <= 0;
}

std::string StatLines(const Equipment& item) {
    std::string lines;
    for (const auto& [name, value] : item.GetStats()) {
        lines += name;
        lines += ": ";
        lines += value.ToString();
        lines += '\n';
    }
    return lines;
}

std::string SetLines(const Equipment& item) {
    if (!item.isSetItem) {
        return "非套装";
    }
    return std::string(item.GetSetTypeNameByMonsterType()) + ":\n" + item.GetSetTypeInfoByMonsterType();
}

void ShowRarity(Text& text, const Equipment& item) {
    text.SetText("稀有度: " + std::string(item.GetNameByEquipmentRarity()));
    text.SetColor(item.GetColorByEquipmentRarity());
}

std::string NameAndLevel(const Equipment& item) {
    return Format("{0} (Lv.{1})\n", item.GetNameByEquipmentType(), item.level);
}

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
    itemDetailCloseButton->onClick.AddListener([this] { CloseItemDetail(); });
    SyncTogglesFromFlags();
    upgradeAllButton->onClick.AddListener([this] { OnUpgradeAllButton(); });
    BindFilterToggles();
    itemDetailPanel->SetActive(false);
    ShowPanel(true);
}

void EquipmentUI::Update() {
    AutoDisassembleItems();
}

uint64_t EquipmentUI::QuietFrames(float, uint64_t most) const {
    bool takes = AnyFilterOn() && std::any_of(Player::inventory.begin(), Player::inventory.end(),
                                              [this](const EquipmentPtr& item) { return Doomed(*item); });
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

void EquipmentUI::ShowItemDetail(const EquipmentPtr& item, bool fromInventory) {
    if (!item) {
        return;
    }
    // Whatever the panel showed before, its buttons now act on this item only.
    equipButton->onClick.RemoveAllListeners();
    unequipButton->onClick.RemoveAllListeners();
    upgradeButton->onClick.RemoveAllListeners();
    disassembleButton->onClick.RemoveAllListeners();
    Toggle_IsLock->onValueChanged.RemoveAllListeners();
    Toggle_IsLock->SetIsOn(item->isLock);
    selectedItem = item;
    ShowItemHint("");
    // The buttons are settled before the panel shows, so that a button the panel hides never
    // comes to life only to wait there.
    equipButton->GameObject().SetActive(fromInventory);
    unequipButton->GameObject().SetActive(!fromInventory);
    upgradeButton->GameObject().SetActive(!fromInventory);
    upstarButton->GameObject().SetActive(!fromInventory);
    itemDetailPanel->SetActive(true);

    itemNameText->SetText(NameAndLevel(*item) + Format("强化等级：{0}\n", item->upgradeLevel) +
                          Format("星级：{0}", item->ascendinglevel));
    itemStatsText->SetText(StatLines(*item));
    ShowRarity(*itemRarityText, *item);
    itemSetTypeText->SetText(SetLines(*item));
    ShowWornItem(Player::GetEquipmentByEquipmentType(item->type));

    upstarButton->onClick.RemoveAllListeners();
    equipButton->onClick.AddListener([this] { OnEquipButton(); });
    unequipButton->onClick.AddListener([this] { OnUnequipButton(); });
    upgradeButton->onClick.AddListener([this] { OnUpgradeButton(); });
    upstarButton->onClick.AddListener([this] { OnUpgradeStarButton(); });
    Toggle_IsLock->onValueChanged.AddListener([this](bool isOn) { OnUpgradeEquipmentLock(isOn); });
    // A worn item is not broken down from here; the press still answers.
    if (!fromInventory) {
        disassembleButton->onClick.AddListener(
            [this] { ShowItemHint("穿戴中的装备不能在这里分解，请先卸下"); });
    }
    ShowPrices(*item);
}

// Closing also drops the disassemble action a row bound, so nothing can act on a row that went.
void EquipmentUI::CloseItemDetail() {
    disassembleButton->onClick.RemoveAllListeners();
    itemDetailPanel->SetActive(false);
}

void EquipmentUI::ShowWornItem(const EquipmentPtr& worn) {
    if (!worn) {
        itemNameTextEquipped->SetText("空");
        itemRarityTextEquipped->SetText("");
        itemStatsTextEquipped->SetText("");
        itemSetTypeTextEquipped->SetText("");
        return;
    }
    itemNameTextEquipped->SetText(NameAndLevel(*worn) + Format("强化等级：{0}", worn->upgradeLevel));
    ShowRarity(*itemRarityTextEquipped, *worn);
    itemStatsTextEquipped->SetText(StatLines(*worn));
    itemSetTypeTextEquipped->SetText(SetLines(*worn));
}

// Each value is made short first (1.23e5 from 10000 up) and goes into its template as that text.
void EquipmentUI::ShowPrices(const Equipment& item) {
    playerGOLDText->SetText(Format("金币:{0:F2}", FormatLargeNumberF2(Player::playerGold)));
    upgradeCostText->SetText(Format("强化: {0:F2}金币", FormatLargeNumberF2(UpgradeCost(item))));
    palayerstarText->SetText(Format("升星石:{0:F2}", FormatLargeNumberF2(Player::palayerstar)));
    upgradeCostText1->SetText(Format("升星所需: {0:F2}升星石", FormatLargeNumberF2(UpgradeStarCost(item))));
}

void EquipmentUI::OnEquipButton() {
    OnEquip(selectedItem);
}

void EquipmentUI::OnEquip(const EquipmentPtr& item) {
    if (item) {
        Player::EquipItem(item);
        CloseItemDetail();
        DestroyRowOf(item);
        UpdateUI();
        for (EquipmentSlot* slot : equipmentSlots) {
            if (slot->slotType == item->type) {
                slot->Initialize(item);
            }
        }
    }
    RestartBattle();
}

void EquipmentUI::OnUnequipButton() {
    if (selectedItem) {
        Log::Error("OnUnequipButton");
        EquipmentType type = selectedItem->type;
        // A full bag refuses the item: it stays worn and its slot keeps showing it.
        bool unequipped = Player::UnEquipItem(type);
        CloseItemDetail();
        UpdateUI();
        if (unequipped) {
            for (EquipmentSlot* slot : equipmentSlots) {
                if (slot->slotType == type) {
                    slot->OnUnequip();
                }
            }
        } else {
            ShowEquipmentHint(Format("背包已满（{0}/{0}），无法卸下", Player::MAX_INVENTORY_SIZE));
        }
    }
    RestartBattle();
}

void EquipmentUI::RestartBattle() {
    BattleSystem* battle = BattleSystem::instance;
    if (!battle) {
        Log::Warning("装备界面找不到战斗，换装后没有新的怪物");
        return;
    }
    battle->CalculatePlayerStats();
    battle->UpdateDisplay();
    battle->CreateNewMonster(battle->selectableMonsterType, battle->selectableMonsterRank,
                             battle->selectableMonsterLevel);
}

void EquipmentUI::OnUpgradeButton() {
    OnUpgrade(selectedItem);
}

void EquipmentUI::OnUpgrade(const EquipmentPtr& item) {
    if (!item) {
        return;
    }
    BigInt cost = UpgradeCost(*item);
    if (Player::playerGold < cost) {
        Log::Info("金币不足");
        ShowItemHint(Format("金币不足：强化需要 {0} 金币", FormatLargeNumberF2(cost)));
        return;
    }
    Player::playerGold -= cost;
    Player::UpgradeItem(item);
    UpdateUI();
    ShowItemDetail(item, false);
}

void EquipmentUI::OnUpgradeStarButton() {
    OnUpgradeStar(selectedItem);
}

// Stars stop at 10: an item there keeps its stars and the player's stones; the detail says so.
void EquipmentUI::OnUpgradeStar(const EquipmentPtr& item) {
    if (!item) {
        return;
    }
    BigInt cost = UpgradeStarCost(*item);
    bool highest = item->ascendinglevel > 9;
    if (Player::palayerstar < cost) {
        Log::Info("金币不足");
        ShowItemHint(highest ? std::string(HIGHEST_STAR)
                             : Format("升星石不足：升星需要 {0} 升星石", FormatLargeNumberF2(cost)));
        return;
    }
    if (highest) {
        ShowItemHint(HIGHEST_STAR);
        return;
    }
    Player::palayerstar -= cost;
    Player::StarItem(item);
    UpdateUI();
    ShowItemDetail(item, false);
}

void EquipmentUI::OnUpgradeEquipmentLock(bool isOn) {
    if (selectedItem) {
        selectedItem->isLock = isOn;
    }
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
            BigInt cost = UpgradeCost(*item);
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

// A row's button gets here through the detail panel, which shows only carried items.
bool EquipmentUI::Disassemble(const EquipmentPtr& equipment, SceneObject& rowObject) {
    if (equipment && equipment->isLock) {
        ShowItemHint("装备已锁定，解锁后才能分解");
        return false;
    }
    // An item whose row is gone has left the bag already: it is not paid for twice.
    if (!equipment || !EquipmentObjPairs.contains(equipment)) {
        return true;
    }
    GetScene().Destroy(rowObject);
    Player::DisassembleItem(equipment);
    EquipmentObjPairs.erase(equipment);
    UpdateUI();
    return true;
}

BigInt EquipmentUI::UpgradeCost(const Equipment& item) {
    BigInt rarityFactor(std::pow(10.0, static_cast<double>(item.rarity)));
    return item.level * 100 * (item.upgradeLevel + 1) * rarityFactor;
}

BigInt EquipmentUI::UpgradeStarCost(const Equipment& item) {
    return item.ascendinglevel + 1;
}

void EquipmentUI::AutoDisassembleItems() {
    if (!AnyFilterOn()) {
        return;
    }
    auto doomed = [this](const EquipmentPtr& item) { return Doomed(*item); };
    // Nearly every frame nothing matches: the bag, its rows and the texts are left as they are.
    if (std::none_of(Player::inventory.begin(), Player::inventory.end(), doomed)) {
        return;
    }
    bool shownItemGoes = false;
    std::vector<EquipmentPtr> snapshot = Player::inventory;
    for (const EquipmentPtr& item : snapshot) {
        if (doomed(item)) {
            shownItemGoes = shownItemGoes || item == selectedItem;
            BreakDown(item);
        }
    }
    // The player may have unlocked the item on show: its panel must not equip what was just sold.
    if (shownItemGoes) {
        CloseItemDetail();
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
    CloseItemDetail();
    UpdateUI();
    return gone;
}

void EquipmentUI::ShowItemHint(const std::string& hint) {
    if (itemHintText) {
        itemHintText->SetText(hint);
    }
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

bool EquipmentUI::AnyFilterOn() const {
    return std::any_of(std::begin(FILTERS), std::end(FILTERS),
                       [this](const Filter& filter) { return this->*filter.flag; });
}

bool EquipmentUI::Doomed(const Equipment& item) const {
    return !item.isLock && MatchesFilters(item);
}

bool EquipmentUI::MatchesFilters(const Equipment& item) const {
    if (autoDisassembleNonSet && !item.isSetItem) {
        return true;
    }
    if (autoDisassembleNoSideEffects && HasNoSideEffects(item)) {
        return true;
    }
    auto rarity = static_cast<size_t>(item.rarity);
    return rarity < std::size(RARITY_FILTERS) && this->*RARITY_FILTERS[rarity];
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

std::span<const RecordField<EquipmentUI>> EquipmentUI::Fields() {
    static const RecordField<EquipmentUI> fields[] = {
        FieldOf<&EquipmentUI::autoDisassembleNonSet>("autoDisassembleNonSet"),
        FieldOf<&EquipmentUI::autoDisassembleNoSideEffects>("autoDisassembleNoSideEffects"),
        FieldOf<&EquipmentUI::autoDisassembleCommon>("autoDisassembleCommon"),
        FieldOf<&EquipmentUI::autoDisassembleUncommon>("autoDisassembleUncommon"),
        FieldOf<&EquipmentUI::autoDisassembleSuperior>("autoDisassembleSuperior"),
        FieldOf<&EquipmentUI::autoDisassembleRare>("autoDisassembleRare"),
        FieldOf<&EquipmentUI::autoDisassembleEpic>("autoDisassembleEpic"),
        FieldOf<&EquipmentUI::autoDisassembleLegendary>("autoDisassembleLegendary"),
    };
    return fields;
}

void EquipmentUI::SyncTogglesFromFlags() {
    for (const Filter& filter : FILTERS) {
        (this->*filter.toggle)->SetIsOnWithoutNotify(this->*filter.flag);
    }
}

void EquipmentUI::BindFilterToggles() {
    for (const Filter& filter : FILTERS) {
        (this->*filter.toggle)->onValueChanged.AddListener([this, flag = filter.flag](bool isOn) {
            this->*flag = isOn;
        });
    }
}
