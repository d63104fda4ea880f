// An on/off switch with its caption; setting a new value raises onValueChanged.
#pragma once

#include <string>

#include "core/Event.h"
#include "core/Widget.h"

class Toggle : public Widget {
public:
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value) { Assign(isOn, value); }
    const std::string& Label() const { return label; }
    void SetLabel(std::string value) { Assign(label, std::move(value)); }

private:
    bool isOn = false;
    std::string label;
};
