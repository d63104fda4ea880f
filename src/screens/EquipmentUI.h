// The equipment screen: the inventory count for now; the inventory rows, the
// worn slots and the item detail hang off it as the screen grows.
#pragma once

#include "core/Component.h"

class Text;

class EquipmentUI : public Component {
public:
    static inline EquipmentUI* Instance = nullptr;

    void Awake() override { Instance = this; }
    void OnDestroy() override;
    // Brings the screen up to date with the inventory.
    void UpdateUI();

    Text* inventoryCountText = nullptr;
};
