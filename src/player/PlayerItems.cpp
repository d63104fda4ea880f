#include <algorithm>
#include <cmath>

#include "equipment/Equipment.h"
#include "player/Player.h"

namespace {

// Takes the item out of the inventory if it is there; a fresh drop never was.
void RemoveFromInventory(const EquipmentPtr& item) {
    auto found = std::find(Player::inventory.begin(), Player::inventory.end(), item);
    if (found != Player::inventory.end()) {
        Player::inventory.erase(found);
    }
}

}  // namespace

// The worn item goes back into the bag as the new one leaves it, so a swap needs no free space.
bool Player::EquipItem(const EquipmentPtr& item) {
    if (!item) {
        return false;
    }
    EquipmentPtr& slot = equippedItems[item->type];
    if (slot && slot != item) {
        inventory.push_back(slot);
    }
    slot = item;
    RemoveFromInventory(item);
    UpdatePlayerStats();
    return true;
}

bool Player::UnEquipItem(EquipmentType type) {
    auto worn = equippedItems.find(type);
    if (worn == equippedItems.end() || !worn->second || inventory.size() >= MAX_INVENTORY_SIZE) {
        return false;
    }
    inventory.push_back(worn->second);
    equippedItems.erase(worn);
    UpdatePlayerStats();
    return true;
}

// Pays 10^(rarity + 1) gold. Only carried items are broken down, so the totals stay as they are.
double Player::DisassembleItem(const EquipmentPtr& item) {
    BigInt value = DisassemblyValue(*item);
    playerGold += value;
    RemoveFromInventory(item);
    return static_cast<double>(value);
}

BigInt Player::DisassemblyValue(const Equipment& item) {
    return BigInt(std::pow(10.0, static_cast<double>(item.rarity) + 1));
}

bool Player::UpgradeItem(const EquipmentPtr& item) {
    ++item->upgradeLevel;
    UpdatePlayerStats();
    return true;
}

bool Player::StarItem(const EquipmentPtr& item) {
    ++item->ascendinglevel;
    UpdatePlayerStats();
    return true;
}
