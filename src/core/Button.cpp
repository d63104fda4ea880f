/*
 * Replaces the caption and calls Changed only when the text differs.
 */
#include "core/Button.h"

void Button::SetLabel(std::string value) {
    if (value != label) {
        label = std::move(value);
        Changed();
    }
}
