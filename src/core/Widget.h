// Base of the widgets a view shows: a change counter lets a view redraw only
// what changed since it last looked.
#pragma once

#include <cstdint>
#include <utility>

#include "core/Component.h"

class Widget : public Component {
public:
    uint64_t Version() const { return version; }

protected:
    Widget() { receivesUpdates = false; }
    void Changed() { ++version; }
    // Stores a new value and counts it as a change; the same value again is no change.
    template <class T>
    void Assign(T& field, T value) {
        if (!(field == value)) {
            field = std::move(value);
            Changed();
        }
    }

private:
    uint64_t version = 0;
};
