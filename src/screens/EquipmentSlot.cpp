/*
 * Keeps the last item it was given and draws from two sources: the name's colour follows that
 * item, while the icon and the click also depend on what Player reports as worn for the slot's
 * type.
 */
#include "screens/EquipmentSlot.h"

#include "core/Button.h"
#include "core/Color.h"
#include "core/Image.h"
#include "core/Text.h"
#include "equipment/Equipment.h"
#include "screens/EquipmentUI.h"
#include "screens/ItemDetailUI.h"

// Every call binds the button once more; each binding opens the same detail.
void EquipmentSlot::Initialize(const EquipmentPtr& item) {
    if (!item || item->type != slotType) {
        return;
    }
    equipment = item;
    button->onClick.AddListener([this] { OnClick(); });
    UpdateSlot();
}

void EquipmentSlot::UpdateSlot() {
    if (equipment) {
        Name->SetColor(equipment->GetColorByEquipmentRarity());
    }
    if (Player::GetEquipmentByEquipmentType(slotType)) {
        icon->SetSprite("");
        icon->SetShown(true);
    } else {
        icon->SetShown(false);
    }
}

void EquipmentSlot::OnUnequip() {
    // UpdateSlot leaves the colour alone once no item is kept, so the grey has to be set here.
    Name->SetColor(Color::grey);
    equipment = nullptr;
    UpdateSlot();
}

void EquipmentSlot::OnClick() {
    if (equipment && EquipmentUI::Instance && Player::GetEquipmentByEquipmentType(slotType)) {
        EquipmentUI::Instance->ShowItemDetail(equipment, false);
    }
}
