// One row of the inventory list: the item's slot name and level in its rarity colour, and a button
// that opens the item's detail with the disassemble action bound to this very row.
#pragma once

#include "core/Component.h"
#include "player/Player.h"

class Button;
class EquipmentUI;
class Image;
class Text;

class InventoryItemUI : public Component {
public:
    InventoryItemUI() { receivesUpdates = false; }

    // Shows the item on the row and makes the row's button open it.
    void Initialize(const EquipmentPtr& newItem);
    // The row's button: the item's detail, with its disassemble button acting on this row.
    void OnClick();

    // Widgets of the row, wired by the row template.
    Image* icon = nullptr;
    Text* nameText = nullptr;
    Button* button = nullptr;

    EquipmentPtr item;
    EquipmentUI* parentUI = nullptr;
};
