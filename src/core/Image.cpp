/*
 * Stores a new value and calls Changed() only when it differs.
 */
#include "core/Image.h"

void Image::SetSprite(std::string value) {
    if (value != sprite) {
        sprite = std::move(value);
        Changed();
    }
}

void Image::SetShown(bool value) {
    if (value != shown) {
        shown = value;
        Changed();
    }
}

void Image::SetColor(const Color& value) {
    // A NaN channel differs even from itself, so it always counts as a change.
    if (value.r != color.r || value.g != color.g || value.b != color.b || value.a != color.a) {
        color = value;
        Changed();
    }
}
