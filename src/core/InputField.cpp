/*
 * Stores a differing text before raising onValueChanged, so listeners already read the new one.
 */
#include "core/InputField.h"

void InputField::SetText(std::string value) {
    if (value == text) {
        return;
    }
    SetTextWithoutNotify(std::move(value));
    onValueChanged.Invoke(text);
}
