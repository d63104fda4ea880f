// One of the six worn-item slots of the equipment screen: its name coloured by the rarity of what
// it shows, an icon while something is worn there, and a button that opens the worn item's detail.
#pragma once

#include "core/Component.h"
#include "core/Enums.h"
#include "player/Player.h"

class Button;
class Image;
class Text;

class EquipmentSlot : public Component {
public:
    EquipmentSlot() { receivesUpdates = false; }

    // Takes an item of this slot's type (others are ignored) and shows it.
    void Initialize(const EquipmentPtr& item);
    // Colours the name after the item and shows the icon while the slot is worn.
    void UpdateSlot();
    // Forgets the item: the name goes grey.
    void OnUnequip();
    // The slot's button: the worn item's detail.
    void OnClick();

    EquipmentType slotType = EquipmentType::Helmet;
    // Widgets of the slot, wired by the scene; the name's wording is the scene's.
    Image* icon = nullptr;
    Button* button = nullptr;
    Text* Name = nullptr;

    EquipmentPtr equipment;
};
