/*
 * Stores a changed value before raising the event, so listeners reading the toggle see it.
 */
#include "core/Toggle.h"

void Toggle::SetIsOn(bool value) {
    if (value == isOn) {
        return;
    }
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(value);
}
