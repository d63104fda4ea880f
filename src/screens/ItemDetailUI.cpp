/*
 * Shows one item at a time in the detail panel and carries out what its buttons ask for.
 * ShowItemDetail sets selectedItem and rebinds the buttons, whose handlers act on that item.
 * Equipping, unequipping and upgrading change Player first and then refresh the screen through
 * UpdateUI, which draws its rows, count and totals from Player. Equipping and unequipping end in
 * RestartBattle, while the two upgrades reopen the detail to show the new figures.
 */
#include "screens/ItemDetailUI.h"

#include <string>

#include "battle/BattleSystem.h"
#include "core/Button.h"
#include "core/Format.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/Text.h"
#include "core/Toggle.h"
#include "equipment/Equipment.h"
#include "equipment/UpgradeCosts.h"
#include "screens/EquipmentSlot.h"
#include "screens/EquipmentUI.h"

namespace {

constexpr const char* HIGHEST_STAR = "已达最高星级（10星），无法继续升星";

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

// The trailing newline is part of the result because both callers append the upgrade level as the
// next line.
std::string NameAndLevel(const Equipment& item) {
    return Format("{0} (Lv.{1})\n", item.GetNameByEquipmentType(), item.level);
}

}  // namespace

void ItemDetailUI::Start() {
    itemDetailCloseButton->onClick.AddListener([this] { CloseItemDetail(); });
    itemDetailPanel->SetActive(false);
}

void ItemDetailUI::ShowItemDetail(const EquipmentPtr& item, bool fromInventory) {
    if (!item) {
        return;
    }
    // Whatever the panel showed before, its buttons now act on this item only.
    equipButton->onClick.RemoveAllListeners();
    unequipButton->onClick.RemoveAllListeners();
    upgradeButton->onClick.RemoveAllListeners();
    // This drops the action of the row opened before. InventoryItemUI::OnClick binds its own row's
    // action only after ShowItemDetail has returned, so that one survives.
    disassembleButton->onClick.RemoveAllListeners();
    Toggle_IsLock->onValueChanged.RemoveAllListeners();
    // The order matters: the lock's listener writes to selectedItem, which still names the
    // previous item here. With the listener removed first, setting the toggle cannot copy the new
    // item's lock onto the old one.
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
    // A bag item is set beside whatever is worn for its type. An item opened from its slot is
    // compared with what that same slot type holds, normally itself.
    ShowWornItem(Player::GetEquipmentByEquipmentType(item->type));

    // The detail is reopened after each star gained, so without this removal the bindings would
    // pile up and one press would spend stones more than once.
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
void ItemDetailUI::CloseItemDetail() {
    disassembleButton->onClick.RemoveAllListeners();
    itemDetailPanel->SetActive(false);
}

void ItemDetailUI::ShowWornItem(const EquipmentPtr& worn) {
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
void ItemDetailUI::ShowPrices(const Equipment& item) {
    playerGOLDText->SetText(Format("金币:{0:F2}", FormatLargeNumberF2(Player::playerGold)));
    upgradeCostText->SetText(
        Format("强化: {0:F2}金币", FormatLargeNumberF2(UpgradeCosts::UpgradeCost(item))));
    palayerstarText->SetText(Format("升星石:{0:F2}", FormatLargeNumberF2(Player::palayerstar)));
    upgradeCostText1->SetText(
        Format("升星所需: {0:F2}升星石", FormatLargeNumberF2(UpgradeCosts::UpgradeStarCost(item))));
}

void ItemDetailUI::OnEquipButton() {
    OnEquip(selectedItem);
}

// Reached from the equip button and, through EquipmentUI::OnEquip, from outside the panel. A null
// item changes no equipment, but the battle is still restarted.
void ItemDetailUI::OnEquip(const EquipmentPtr& item) {
    if (item) {
        Player::EquipItem(item);
        CloseItemDetail();
        // UpdateUI only adds rows, so the row of the item now worn has to be taken away here. An
        // item that has no row is simply passed over.
        screen->DestroyRowOf(item);
        screen->UpdateUI();
        for (EquipmentSlot* slot : screen->equipmentSlots) {
            if (slot->slotType == item->type) {
                slot->Initialize(item);
            }
        }
    }
    RestartBattle();
}

void ItemDetailUI::OnUnequipButton() {
    if (selectedItem) {
        Log::Error("OnUnequipButton");
        EquipmentType type = selectedItem->type;
        // A full bag refuses the item: it stays worn and its slot keeps showing it.
        bool unequipped = Player::UnEquipItem(type);
        CloseItemDetail();
        screen->UpdateUI();
        if (unequipped) {
            for (EquipmentSlot* slot : screen->equipmentSlots) {
                if (slot->slotType == type) {
                    slot->OnUnequip();
                }
            }
        } else {
            // The panel is closed by now, so the refusal goes under the screen's top row. One
            // argument fills both places, since a full bag's count equals its maximum.
            screen->ShowEquipmentHint(Format("背包已满（{0}/{0}），无法卸下", Player::MAX_INVENTORY_SIZE));
        }
    }
    RestartBattle();
}

// Recalculates the player's stats and then replaces the current monster with a new one of the
// selected type, rank and level, so a change of equipment starts the fight over. The upgrade
// handlers do not come through here.
void ItemDetailUI::RestartBattle() {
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

void ItemDetailUI::OnUpgradeButton() {
    OnUpgrade(selectedItem);
}

void ItemDetailUI::OnUpgrade(const EquipmentPtr& item) {
    if (!item) {
        return;
    }
    // The price is read before the upgrade, so the player pays what the item cost at its old
    // level. Gold equal to the price is enough: at a cost of 500, 500 gold buys the upgrade and
    // leaves 0, while 499 only brings the hint.
    BigInt cost = UpgradeCosts::UpgradeCost(*item);
    if (Player::playerGold < cost) {
        Log::Info("金币不足");
        ShowItemHint(Format("金币不足：强化需要 {0} 金币", FormatLargeNumberF2(cost)));
        return;
    }
    Player::playerGold -= cost;
    Player::UpgradeItem(item);
    screen->UpdateUI();
    // Redraws level, stats and prices after the purchase. The flag is false because the upgrade
    // button is shown only for an item not opened from the bag.
    ShowItemDetail(item, false);
}

void ItemDetailUI::OnUpgradeStarButton() {
    OnUpgradeStar(selectedItem);
}

// Stars stop at 10: an item there keeps its stars and the player's stones; the detail says so.
void ItemDetailUI::OnUpgradeStar(const EquipmentPtr& item) {
    if (!item) {
        return;
    }
    BigInt cost = UpgradeCosts::UpgradeStarCost(*item);
    // An item with 9 stars can still rise to 10, and one with 10 is refused. The result is worked
    // out before the stones are compared, so that a full item reports its star limit even when the
    // player is also short of stones.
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
    screen->UpdateUI();
    ShowItemDetail(item, false);
}

void ItemDetailUI::OnUpgradeEquipmentLock(bool isOn) {
    if (selectedItem) {
        selectedItem->isLock = isOn;
    }
}

// A row's button gets here through the detail panel, which shows only carried items.
bool ItemDetailUI::Disassemble(const EquipmentPtr& equipment, SceneObject& rowObject) {
    // The result tells the row's listener whether to close the panel: false keeps it open with the
    // hint, true closes it. A null item or one without a row also gives true, so the panel closes
    // with nothing paid.
    if (equipment && equipment->isLock) {
        ShowItemHint("装备已锁定，解锁后才能分解");
        return false;
    }
    // An item whose row is gone has left the bag already: it is not paid for twice.
    if (!equipment || !screen->EquipmentObjPairs.contains(equipment)) {
        return true;
    }
    GetScene().Destroy(rowObject);
    Player::DisassembleItem(equipment);
    // The entry has to go together with the row. While it stayed, the check above would let the
    // same item be paid for again, and the map would point to a destroyed row.
    screen->EquipmentObjPairs.erase(equipment);
    screen->UpdateUI();
    return true;
}

void ItemDetailUI::ShowItemHint(const std::string& hint) {
    if (itemHintText) {
        itemHintText->SetText(hint);
    }
}
