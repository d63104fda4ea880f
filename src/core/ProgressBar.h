// A bar filled to a fraction, 0 (empty) to 1 (full): the health bars.
#pragma once

#include "core/Widget.h"

class ProgressBar : public Widget {
public:
    float Value() const {
        Settle();
        return value;
    }
    // Held within 0..1; anything else (NaN too) is brought into range.
    void SetValue(float fraction);

private:
    float value = 0.0f;
};
