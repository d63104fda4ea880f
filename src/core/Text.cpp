#include "core/Text.h"

void Text::SwapText(std::string& value) {
    if (value != text) {
        text.swap(value);
        Changed();
    }
}
