#include "core/ProgressBar.h"

void ProgressBar::SetValue(float fraction) {
    float held = fraction >= 1.0f ? 1.0f : (fraction > 0.0f ? fraction : 0.0f);
    if (held != value) {
        value = held;
        Changed();
    }
}
