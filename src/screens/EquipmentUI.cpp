#include "equipment/EquipmentUI.h"

#include "core/Format.h"
#include "core/Text.h"
#include "player/Player.h"

void EquipmentUI::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

void EquipmentUI::UpdateUI() {
    if (inventoryCountText) {
        inventoryCountText->SetText(
            Format("背包: {0}/{1}", Player::inventory.size(), Player::MAX_INVENTORY_SIZE));
    }
}
