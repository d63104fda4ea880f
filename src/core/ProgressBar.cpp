/*
 * Stores a bar's fraction clamped to 0..1; NaN becomes 0.
 */
#include "core/ProgressBar.h"

void ProgressBar::SetValue(float fraction) {
    Assign(value, fraction >= 1.0f ? 1.0f : (fraction > 0.0f ? fraction : 0.0f));
}
