#include "screens/InventoryItemUI.h"

#include "core/Button.h"
#include "core/Format.h"
#include "core/Text.h"
#include "equipment/Equipment.h"
#include "screens/EquipmentUI.h"
#include "screens/ItemDetailUI.h"

void InventoryItemUI::Initialize(const EquipmentPtr& newItem) {
    item = newItem;
    parentUI = EquipmentUI::Instance;
    nameText->SetText(Format("{0} (Lv.{1})", item->GetNameByEquipmentType(), item->level));
    nameText->SetColor(item->GetColorByEquipmentRarity());
    button->onClick.AddListener([this] { OnClick(); });
}

// Showing the detail has dropped every earlier disassemble action, so a press breaks down this
// row's item once; closing the panel then drops this action too. A locked item stays, and so does
// the panel, which says why.
void InventoryItemUI::OnClick() {
    if (!parentUI) {
        return;
    }
    parentUI->ShowItemDetail(item, true);
    ItemDetailUI* detail = parentUI->itemDetail;
    if (!detail) {
        return;
    }
    detail->disassembleButton->onClick.AddListener([this, detail] {
        if (parentUI->Disassemble(item, GameObject())) {
            detail->itemDetailCloseButton->Click();
        }
    });
}
