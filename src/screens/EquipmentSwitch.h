// Sits on the equipment screen's tab row, where the game keeps it; the tabs' own buttons do the
// switching, so it holds nothing and does nothing.
#pragma once

#include "core/Component.h"

class EquipmentSwitch : public Component {
public:
    EquipmentSwitch() { receivesUpdates = false; }
};
