#include "scene/EquipmentPanel.h"

#include <string>

#include "core/Button.h"
#include "core/Image.h"
#include "core/Text.h"
#include "core/Toggle.h"
#include "equipment/DisassemblyFilters.h"
#include "equipment/Equipment.h"
#include "scene/SceneBuilding.h"
#include "screens/EquipmentSlot.h"
#include "screens/EquipmentSwitch.h"
#include "screens/EquipmentUI.h"
#include "screens/InventoryItemUI.h"
#include "screens/ItemDetailUI.h"
#include "screens/ItemIconLook.h"

namespace {

constexpr int SLOT_COLUMNS = 2;
constexpr int FILTER_COLUMNS = 3;
constexpr int TOP_ROW_COLUMNS = 5;
// The detail shows the item larger than its row does.
constexpr int DETAIL_ICON_SIZE = 56;

ItemIconLook::Subject Worn(EquipmentType slot) {
    return {Player::GetEquipmentByEquipmentType(slot), slot};
}

// One inventory row: the item's picture, its name and the button that opens it.
Prefab InventoryRow() {
    return {"InventoryItem", [](SceneObject& row) {
                Scene& scene = row.GetScene();
                row.AddComponent<Layout>(Layout::Kind::Horizontal);
                auto& ui = row.AddComponent<InventoryItemUI>();
                ui.icon = &AddWidget<Image>(scene, "icon", row);
                ui.nameText = &AddWidget<Text>(scene, "nameText", row);
                ui.button = &AddButton(scene, "button", row, "查看");
                row.AddComponent<ItemIconLook>(
                    *ui.icon,
                    [&ui] {
                        return ItemIconLook::Subject{ui.item, ui.item ? ui.item->type : EquipmentType{}};
                    },
                    false);
            }};
}

// A slot shows its name grey until an item is worn there, and its icon only while one is; the
// slot's own picture, dimmed, stands in its place meanwhile.
EquipmentSlot& AddSlot(Scene& scene, SceneObject& parent, EquipmentType type) {
    std::string name = "equipmentSlots[" + EnumToString(type) + "]";
    SceneObject& object = scene.CreateObject(name, &parent);
    object.AddComponent<Layout>(Layout::Kind::Horizontal);
    auto& slot = object.AddComponent<EquipmentSlot>();
    slot.slotType = type;
    slot.icon = &AddWidget<Image>(scene, "icon", object);
    slot.icon->SetShown(false);
    Image& empty = AddWidget<Image>(scene, "emptyIcon", object);
    object
        .AddComponent<ItemIconLook>(
            *slot.icon, [type] { return Worn(type); }, true)
        .SetStandIn(empty);
    slot.Name = &AddWidget<Text>(scene, "Name", object);
    slot.Name->SetText(std::string(Equipment::GetNameByEquipmentType(type)));
    slot.Name->SetColor(Color::grey);
    slot.button = &AddButton(scene, "button", object, "查看");
    return slot;
}

Toggle& AddToggle(Scene& scene, const char* name, SceneObject& parent, const char* label) {
    Toggle& toggle = AddWidget<Toggle>(scene, name, parent);
    toggle.SetLabel(label);
    return toggle;
}

// The tabs, the two bulk actions and the count share one row, two on a narrow screen.
void BuildTopRow(Scene& scene, SceneObject& panel, EquipmentUI& ui) {
    SceneObject& tabs = AddGroup(scene, "EquipmentTabRow", panel, Layout::Kind::Grid);
    tabs.GetComponent<Layout>()->columns = TOP_ROW_COLUMNS;
    tabs.AddComponent<EquipmentSwitch>();
    ui.equipmentTabButton = &AddButton(scene, "equipmentTabButton", tabs, "装备");
    ui.inventoryTabButton = &AddButton(scene, "inventoryTabButton", tabs, "背包");
    ui.upgradeAllButton = &AddButton(scene, "upgradeAllButton", tabs, "一键强化");
    ui.disassembleAllButton = &AddButton(scene, "disassembleAllButton", tabs, "一键分解");
    ui.inventoryCountText = &AddWidget<Text>(scene, "inventoryCountText", tabs);
    // Under the row: what its bulk actions did, or why they did nothing.
    ui.equipmentHintText = &AddWidget<Text>(scene, "equipmentHintText", panel);
    ui.equipmentHintText->SetRichText(false);
}

// The slots over the summed stats of what they hold.
void BuildSlots(Scene& scene, SceneObject& panel, EquipmentUI& ui) {
    ui.equipmentPanel = &AddGroup(scene, "equipmentPanel", panel, Layout::Kind::Vertical);
    SceneObject& grid = AddGroup(scene, "EquipmentSlotGrid", *ui.equipmentPanel, Layout::Kind::Grid);
    grid.GetComponent<Layout>()->columns = SLOT_COLUMNS;
    for (int i = 0; i < EnumCount<EquipmentType>; ++i) {
        ui.equipmentSlots[i] = &AddSlot(scene, grid, static_cast<EquipmentType>(i));
    }
    ui.totalStatsText = &AddWidget<Text>(scene, "totalStatsText", *ui.equipmentPanel);
}

void BuildInventory(Scene& scene, SceneObject& panel, EquipmentUI& ui) {
    ui.inventoryPanel = &AddGroup(scene, "inventoryPanel", panel, Layout::Kind::Vertical, 1);
    ui.inventoryContent = &AddGroup(scene, "inventoryContent", *ui.inventoryPanel, Layout::Kind::Scroll, 1);
    ui.inventoryItemPrefab = InventoryRow();
}

void BuildFilters(Scene& scene, SceneObject& panel, EquipmentUI& ui) {
    SceneObject& grid = AddGroup(scene, "DisassembleFilterGrid", panel, Layout::Kind::Grid);
    grid.GetComponent<Layout>()->columns = FILTER_COLUMNS;
    for (size_t i = 0; i < DisassemblyFilters::COUNT; ++i) {
        const DisassemblyFilters::Filter& filter = DisassemblyFilters::Table()[i];
        ui.filterToggles[i] = &AddToggle(scene, filter.toggle, grid, filter.label);
    }
}

// The item's picture beside its name, level, upgrades and stars; the objects are named after the
// name text's field, with "Equipped" in the same place for the worn side.
Text& AddItemHeader(Scene& scene, SceneObject& column, bool worn, ItemIconLook::Source shows) {
    std::string side = worn ? "Equipped" : "";
    SceneObject& header = AddGroup(scene, ("itemHeader" + side).c_str(), column, Layout::Kind::Horizontal);
    Image& icon = AddWidget<Image>(scene, ("itemIcon" + side).c_str(), header);
    icon.SetSize(DETAIL_ICON_SIZE);
    icon.GameObject().AddComponent<ItemIconLook>(icon, std::move(shows), true);
    return AddWidget<Text>(scene, ("itemNameText" + side).c_str(), header);
}

// The chosen item on the left, the one worn in its slot on the right (its slot's picture, dimmed,
// while nothing is worn there).
void BuildItemColumns(Scene& scene, SceneObject& parent, ItemDetailUI& ui) {
    SceneObject& columns = AddGroup(scene, "ItemDetailColumns", parent, Layout::Kind::Horizontal);
    SceneObject& chosen = AddGroup(scene, "SelectedItemColumn", columns, Layout::Kind::Vertical, 1);
    auto chosenItem = [&ui] {
        return ItemIconLook::Subject{ui.selectedItem,
                                     ui.selectedItem ? ui.selectedItem->type : EquipmentType{}};
    };
    ui.itemNameText = &AddItemHeader(scene, chosen, false, chosenItem);
    ui.itemRarityText = &AddWidget<Text>(scene, "itemRarityText", chosen);
    ui.itemStatsText = &AddWidget<Text>(scene, "itemStatsText", chosen);
    ui.itemSetTypeText = &AddWidget<Text>(scene, "itemSetTypeText", chosen);
    SceneObject& worn = AddGroup(scene, "EquippedItemColumn", columns, Layout::Kind::Vertical, 1);
    auto wornItem = [&ui] { return Worn(ui.selectedItem ? ui.selectedItem->type : EquipmentType{}); };
    ui.itemNameTextEquipped = &AddItemHeader(scene, worn, true, wornItem);
    ui.itemRarityTextEquipped = &AddWidget<Text>(scene, "itemRarityTextEquipped", worn);
    ui.itemStatsTextEquipped = &AddWidget<Text>(scene, "itemStatsTextEquipped", worn);
    ui.itemSetTypeTextEquipped = &AddWidget<Text>(scene, "itemSetTypeTextEquipped", worn);
}

// Laid over the whole panel while open; the texts scroll, the prices and buttons stay in sight.
// It starts closed, so that its widgets only come to life when it first opens.
void BuildItemDetail(Scene& scene, SceneObject& panel, ItemDetailUI& ui) {
    ui.itemDetailPanel = &AddGroup(scene, "itemDetailPanel", panel, Layout::Kind::Overlay);
    ui.itemDetailPanel->SetActive(false);
    SceneObject& texts = AddGroup(scene, "ItemDetailScroll", *ui.itemDetailPanel, Layout::Kind::Scroll, 1);
    BuildItemColumns(scene, texts, ui);

    SceneObject& prices = AddGroup(scene, "ItemPriceGrid", *ui.itemDetailPanel, Layout::Kind::Grid);
    prices.GetComponent<Layout>()->columns = 2;
    ui.playerGOLDText = &AddWidget<Text>(scene, "playerGOLDText", prices);
    ui.upgradeCostText = &AddWidget<Text>(scene, "upgradeCostText", prices);
    ui.palayerstarText = &AddWidget<Text>(scene, "palayerstarText", prices);
    ui.upgradeCostText1 = &AddWidget<Text>(scene, "upgradeCostText1", prices);
    // Over the buttons: why the last press did nothing.
    ui.itemHintText = &AddWidget<Text>(scene, "itemHintText", *ui.itemDetailPanel);
    ui.itemHintText->SetRichText(false);

    SceneObject& actions = AddGroup(scene, "ItemActionRow", *ui.itemDetailPanel, Layout::Kind::Horizontal);
    ui.Toggle_IsLock = &AddToggle(scene, "Toggle_IsLock", actions, "锁定");
    ui.equipButton = &AddButton(scene, "equipButton", actions, "装备");
    ui.unequipButton = &AddButton(scene, "unequipButton", actions, "卸下");
    ui.upgradeButton = &AddButton(scene, "upgradeButton", actions, "强化");
    ui.upstarButton = &AddButton(scene, "upstarButton", actions, "升星");
    ui.disassembleButton = &AddButton(scene, "disassembleButton", actions, "分解");
    ui.itemDetailCloseButton = &AddButton(scene, "itemDetailCloseButton", actions, "关闭");
}

}  // namespace

void BuildEquipmentPanel(Scene& scene, SceneObject& parent, EquipmentUI& ui, ItemDetailUI& detail) {
    ui.itemDetail = &detail;
    detail.screen = &ui;
    SceneObject& panel = AddGroup(scene, "EquipmentPanel", parent, Layout::Kind::Vertical, 1);

    BuildTopRow(scene, panel, ui);
    // What is worn on the left, what is carried on the right; a grid lets the list take the
    // whole height of the worn side.
    SceneObject& body = AddGroup(scene, "EquipmentBody", panel, Layout::Kind::Grid, 1);
    body.GetComponent<Layout>()->columns = 2;
    BuildSlots(scene, body, ui);
    BuildInventory(scene, body, ui);
    BuildFilters(scene, panel, ui);
    BuildItemDetail(scene, panel, detail);
}
