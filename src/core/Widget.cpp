/*
 * Whichever of a widget and its waiting writer is destroyed first clears the other's pointer to
 * it.
 */
#include "core/Widget.h"

Widget::Writer::~Writer() {
    if (waitingIn) {
        waitingIn->later = nullptr;
    }
}

Widget::~Widget() {
    if (later) {
        later->waitingIn = nullptr;
    }
}

void Widget::WriteLater(Writer& writer) {
    if (later == &writer) {
        return;
    }
    Settle();
    if (writer.waitingIn) {
        writer.waitingIn->Settle();
    }
    later = &writer;
    writer.waitingIn = this;
}

void Widget::WriteHeldBack() const {
    // Both links are cut before the write, because a setter it calls on this widget settles first
    // and would otherwise come back here without end.
    Writer* writer = std::exchange(later, nullptr);
    writer->waitingIn = nullptr;
    writer->WriteNow();
}
