#include "core/Text.h"

void Text::SetText(std::string value) {
    if (value != text) {
        text = std::move(value);
        Changed();
    }
}

void Text::SwapText(std::string& value) {
    if (value != text) {
        text.swap(value);
        Changed();
    }
}

void Text::SetRichText(bool value) {
    if (value != richText) {
        richText = value;
        Changed();
    }
}

void Text::SetColor(const Color& value) {
    if (value.r != color.r || value.g != color.g || value.b != color.b || value.a != color.a) {
        color = value;
        Changed();
    }
}
