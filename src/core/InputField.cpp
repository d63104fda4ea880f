#include "core/InputField.h"

void InputField::SetText(std::string value) {
    if (value == text) {
        return;
    }
    SetTextWithoutNotify(std::move(value));
    onValueChanged.Invoke(text);
}

void InputField::SetTextWithoutNotify(std::string value) {
    if (value != text) {
        text = std::move(value);
        Changed();
    }
}

void InputField::SetPlaceholder(std::string value) {
    if (value != placeholder) {
        placeholder = std::move(value);
        Changed();
    }
}
