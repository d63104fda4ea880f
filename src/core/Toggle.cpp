#include "core/Toggle.h"

void Toggle::SetIsOn(bool value) {
    if (value == isOn) {
        return;
    }
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(value);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    if (value != isOn) {
        isOn = value;
        Changed();
    }
}

void Toggle::SetLabel(std::string value) {
    if (value != label) {
        label = std::move(value);
        Changed();
    }
}
