// Base of the widgets a view shows: a change counter lets a view redraw only
// what changed since it last looked.
#pragma once

#include <cstdint>

#include "core/Component.h"

class Widget : public Component {
public:
    uint64_t Version() const { return version; }

protected:
    Widget() { receivesUpdates = false; }
    void Changed() { ++version; }

private:
    uint64_t version = 0;
};
