// The equipment screen: the inventory as rows, the six worn slots, the automatic and bulk
// disassembly, the upgrade of everything worn and the summed stats of it; the item detail it opens
// is an ItemDetailUI. A bulk press that does nothing says why under the screen's top row.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "battle/InventoryDisplay.h"
#include "core/BigInt.h"
#include "core/Component.h"
#include "core/Enums.h"
#include "core/LaterWrite.h"
#include "core/Routine.h"
#include "core/Scene.h"
#include "equipment/DisassemblyFilters.h"
#include "equipment/Equipment.h"
#include "player/Player.h"

class Button;
class EquipmentSlot;
class ItemDetailUI;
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
    // Takes the row of an item that leaves the bag away with it.
    void DestroyRowOf(const EquipmentPtr& item);
    // Under the top row: what its bulk actions did, or why an action did nothing.
    void ShowEquipmentHint(const std::string& hint);

    // 一键强化: upgrades every worn item the gold covers, pass after pass.
    void OnUpgradeAllButton();

    // Disassembly by the filters and in bulk, and the total stats. 一键分解 asks first how many
    // unlocked items go and the gold they bring; only a yes sells them, and only those.
    void AutoDisassembleItems();
    Routine AskDisassembleAll();
    void DisassembleAll();
    void UpdateTotalStats();

    // Shows each filter on its toggle, as after loading a save.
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
    Button* upgradeAllButton = nullptr;
    Text* totalStatsText = nullptr;
    // What came of the top row's bulk actions, or why they did nothing.
    Text* equipmentHintText = nullptr;

    // The item detail that the rows and slots open.
    ItemDetailUI* itemDetail = nullptr;
    // The detail's entries by the names the equipment screen answers to for the rows, the slots and
    // the save game (which puts its worn items back on through OnEquip); they do nothing without it.
    void ShowItemDetail(const EquipmentPtr& item, bool fromInventory);
    void OnEquip(const EquipmentPtr& item);
    bool Disassemble(const EquipmentPtr& equipment, SceneObject& rowObject);

    // The disassembly filters, and their toggles in the order of DisassemblyFilters::Table().
    DisassemblyFilters filters;
    std::array<Toggle*, DisassemblyFilters::COUNT> filterToggles{};

    // The row of every carried item (by identity).
    std::map<EquipmentPtr, SceneObject*> EquipmentObjPairs;

private:
    void BindFilterToggles();
    bool RowsStillCover() const;
    // Breaks a carried item down for gold, its row with it.
    void BreakDown(const EquipmentPtr& item);
    // Breaks down those of `items` still carried and unlocked; how many went.
    int DisassembleUnlocked(const std::vector<EquipmentPtr>& items);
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
