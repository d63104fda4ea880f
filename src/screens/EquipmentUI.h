// The equipment screen: the inventory as rows, the six worn slots, the item detail with its
// actions, the automatic and bulk disassembly, and the summed stats of everything worn. A press
// that does nothing says why where it was made: in the detail, or under the screen's top row.
#pragma once

#include <array>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "battle/InventoryDisplay.h"
#include "core/BigInt.h"
#include "core/Component.h"
#include "core/Enums.h"
#include "core/LaterWrite.h"
#include "core/RecordFields.h"
#include "core/Routine.h"
#include "core/Scene.h"
#include "equipment/Equipment.h"
#include "player/Player.h"

class Button;
class EquipmentSlot;
class Text;
class Toggle;

class EquipmentUI : public Component, public InventoryDisplay {
public:
    // The live screen, for the battle, the save game and the rows.
    static inline EquipmentUI* Instance = nullptr;

    EquipmentUI();

    // Engine moments: set-up when started, the automatic disassembly every frame.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Frames pass quietly while the filters take nothing.
    uint64_t QuietFrames(float dt, uint64_t most) const override;

    // The screen: both panels shown or hidden together, and the refresh of rows, count and totals.
    void ShowPanel(bool showEquipment);
    void UpdateUI() override;

    // The item detail and its actions. OnEquip is also how the save game puts its worn items back on.
    void ShowItemDetail(const EquipmentPtr& item, bool fromInventory);
    void CloseItemDetail();
    void OnEquipButton();
    void OnEquip(const EquipmentPtr& item);
    void OnUnequipButton();
    void OnUpgradeButton();
    void OnUpgrade(const EquipmentPtr& item);
    void OnUpgradeStarButton();
    void OnUpgradeStar(const EquipmentPtr& item);
    void OnUpgradeEquipmentLock(bool isOn);
    void OnUpgradeAllButton();
    // False when the item is locked: it stays, and the detail says why.
    bool Disassemble(const EquipmentPtr& equipment, SceneObject& rowObject);

    // What the next upgrade costs in gold and the next star-up in star stones.
    static BigInt UpgradeCost(const Equipment& item);
    static BigInt UpgradeStarCost(const Equipment& item);

    // Disassembly by the filters and in bulk, and the total stats. 一键分解 asks first how many
    // unlocked items go and the gold they bring; only a yes sells them, and only those.
    void AutoDisassembleItems();
    Routine AskDisassembleAll();
    void DisassembleAll();
    void UpdateTotalStats();

    // The eight filter flags by name, in the order the save game keeps them.
    static std::span<const RecordField<EquipmentUI>> Fields();
    // Shows each flag on its toggle, as after loading a save.
    void SyncTogglesFromFlags();

    // Panels and tabs.
    SceneObject* equipmentPanel = nullptr;
    SceneObject* inventoryPanel = nullptr;
    Button* equipmentTabButton = nullptr;
    Button* inventoryTabButton = nullptr;

    // The worn slots, one per slot type.
    std::array<EquipmentSlot*, EnumCount<EquipmentType>> equipmentSlots{};

    // The inventory list.
    SceneObject* inventoryContent = nullptr;
    Prefab inventoryItemPrefab;  // a row, carrying an InventoryItemUI
    Text* inventoryCountText = nullptr;
    Button* disassembleAllButton = nullptr;
    Text* totalStatsText = nullptr;
    // What came of the top row's bulk actions, or why they did nothing.
    Text* equipmentHintText = nullptr;

    // The item detail: the chosen item, the one worn in its slot, the actions and the prices.
    SceneObject* itemDetailPanel = nullptr;
    Text* itemNameText = nullptr;
    Text* itemRarityText = nullptr;
    Text* itemStatsText = nullptr;
    Text* itemSetTypeText = nullptr;
    Text* itemNameTextEquipped = nullptr;
    Text* itemRarityTextEquipped = nullptr;
    Text* itemStatsTextEquipped = nullptr;
    Text* itemSetTypeTextEquipped = nullptr;
    Button* equipButton = nullptr;
    Button* unequipButton = nullptr;
    Button* upgradeButton = nullptr;
    Button* upstarButton = nullptr;
    Button* disassembleButton = nullptr;
    Button* itemDetailCloseButton = nullptr;
    Button* upgradeAllButton = nullptr;
    Toggle* Toggle_IsLock = nullptr;
    Text* playerGOLDText = nullptr;
    Text* upgradeCostText = nullptr;
    Text* palayerstarText = nullptr;  // (sic) the star stones
    Text* upgradeCostText1 = nullptr;
    // Why an action of the detail did nothing.
    Text* itemHintText = nullptr;

    // The disassembly filters and their toggles.
    bool autoDisassembleNonSet = false;
    bool autoDisassembleNoSideEffects = false;
    bool autoDisassembleCommon = false;
    bool autoDisassembleUncommon = false;
    bool autoDisassembleSuperior = false;
    bool autoDisassembleRare = false;
    bool autoDisassembleEpic = false;
    bool autoDisassembleLegendary = false;
    Toggle* disassembleNonSetToggle = nullptr;
    Toggle* disassembleNoSideEffectsToggle = nullptr;
    Toggle* disassembleCommon = nullptr;
    Toggle* disassembleUncommon = nullptr;
    Toggle* disassembleSuperior = nullptr;
    Toggle* disassembleRare = nullptr;
    Toggle* disassembleEpic = nullptr;
    Toggle* disassembleLegendary = nullptr;

    // The row of every carried item (by identity) and the item the detail shows.
    std::map<EquipmentPtr, SceneObject*> EquipmentObjPairs;
    EquipmentPtr selectedItem;

private:
    void BindFilterToggles();
    bool RowsStillCover() const;
    bool AnyFilterOn() const;
    bool MatchesFilters(const Equipment& item) const;
    // An item the filters take: unlocked, and matching one of them.
    bool Doomed(const Equipment& item) const;
    // Breaks a carried item down for gold, its row with it.
    void BreakDown(const EquipmentPtr& item);
    // Breaks down those of `items` still carried and unlocked; how many went.
    int DisassembleUnlocked(const std::vector<EquipmentPtr>& items);
    void ShowItemHint(const std::string& hint);
    void ShowEquipmentHint(const std::string& hint);
    void DestroyRowOf(const EquipmentPtr& item);
    // Puts a new monster before a player whose gear changed, at full health.
    void RestartBattle();
    void ShowWornItem(const EquipmentPtr& worn);
    void ShowPrices(const Equipment& item);
    Routine UpgradeAll();

    std::string TotalStatsText() const;

    // The bag as UpdateUI last gave each of its items a row, and how many rows there were then.
    std::vector<const Equipment*> rowsMadeFor;
    size_t rowsCounted = 0;
    // What the count and the total stats last found, and their texts made from it once read.
    size_t shownCount = 0;
    StatList shownTotals;
    std::vector<std::pair<MonsterType, int>> shownSets;
    LaterWrite countText;
    LaterWrite totalsText;
};
