/*
 * Makes a held write before target moves on, since WriteNow writes to whatever target holds.
 */
#include "core/LaterWrite.h"

void LaterWrite::IntoAnother(Widget& widget) {
    Settle();
    target = &widget;
    widget.WriteLater(*this);
}

void LaterWrite::Settle() {
    if (Widget* waiting = WaitingIn()) {
        waiting->Settle();
    }
}
