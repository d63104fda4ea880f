// What the battle asks of the equipment screen after every kill: bring its inventory list, count
// and totals up to date. The screen fills it in, so the battle never reaches up to the screens.
#pragma once

class InventoryDisplay {
public:
    virtual void UpdateUI() = 0;

protected:
    ~InventoryDisplay() = default;
};
