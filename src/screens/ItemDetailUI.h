// The item detail of the equipment screen: the chosen item beside the one worn in its slot, the gold
// and star stones with what the next upgrade and star-up cost, and the actions on the item (equip,
// unequip, upgrade, star-up, lock, disassemble). A press that does nothing says why on the detail.
#pragma once

#include <string>

#include "core/Component.h"
#include "player/Player.h"

class Button;
class EquipmentUI;
class SceneObject;
class Text;
class Toggle;

class ItemDetailUI : public Component {
public:
    // Its state changes on presses only: no frame step.
    ItemDetailUI() { receivesUpdates = false; }

    // Engine moment: the close button wired and the panel closed when started.
    void Start() override;

    // Fills and shows the panel for a carried item (fromInventory: equip and disassemble) or a worn
    // one (unequip, upgrade and star-up).
    void ShowItemDetail(const EquipmentPtr& item, bool fromInventory);
    void CloseItemDetail();

    // The actions. OnEquip is also how the save game puts its worn items back on.
    void OnEquipButton();
    void OnEquip(const EquipmentPtr& item);
    void OnUnequipButton();
    void OnUpgradeButton();
    void OnUpgrade(const EquipmentPtr& item);
    void OnUpgradeStarButton();
    void OnUpgradeStar(const EquipmentPtr& item);
    void OnUpgradeEquipmentLock(bool isOn);
    // False when the item is locked: it stays, and the detail says why.
    bool Disassemble(const EquipmentPtr& equipment, SceneObject& rowObject);

    // The screen whose rows, slots and counts the actions bring up to date.
    EquipmentUI* screen = nullptr;

    // The panel: the chosen item, the one worn in its slot, the actions and the prices.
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
    Toggle* Toggle_IsLock = nullptr;
    Text* playerGOLDText = nullptr;
    Text* upgradeCostText = nullptr;
    Text* palayerstarText = nullptr;  // (sic) the star stones
    Text* upgradeCostText1 = nullptr;
    // Why an action of the detail did nothing.
    Text* itemHintText = nullptr;

    // The item the detail shows.
    EquipmentPtr selectedItem;

private:
    void ShowItemHint(const std::string& hint);
    void ShowWornItem(const EquipmentPtr& worn);
    void ShowPrices(const Equipment& item);
    // Puts a new monster before a player whose gear changed, at full health.
    void RestartBattle();
};
