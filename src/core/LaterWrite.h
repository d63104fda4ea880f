// A widget's next value made only when somebody reads the widget, from what its writer kept when it
// asked for the write: a text rewritten several times a second costs nothing while nobody looks.
#pragma once

#include <functional>

#include "core/Widget.h"

class LaterWrite : private Widget::Writer {
public:
    // `write` gives the widget its value; it runs at the widget's next read or other write.
    explicit LaterWrite(std::function<void(Widget& widget)> write) : write(std::move(write)) {}

    // Asks for the write into `widget` (none when null). A writer writes one widget: a write it
    // still holds back for another is made first. Asked again before the widget was read, it has
    // nothing to do, and costs no call: the battle asks several times a second.
    void Into(Widget* widget) {
        if (widget && !widget->WritesLater(*this)) {
            IntoAnother(*widget);
        }
    }
    // Makes a write held back now.
    void Settle();

private:
    void WriteNow() override { write(*target); }
    void IntoAnother(Widget& widget);

    std::function<void(Widget& widget)> write;
    Widget* target = nullptr;
};
