#include "core/LaterWrite.h"

void LaterWrite::Into(Widget* widget) {
    if (!widget || widget->WritesLater(*this)) {
        return;
    }
    Settle();
    target = widget;
    widget->WriteLater(*this);
}

void LaterWrite::Settle() {
    if (Widget* waiting = WaitingIn()) {
        waiting->Settle();
    }
}
