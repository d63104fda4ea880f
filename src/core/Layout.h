// How a view arranges an object's children: in a column, a row, a grid or a
// scrolling column. The game only states the arrangement; views draw it.
#pragma once

#include "core/Component.h"

class Layout : public Component {
public:
    enum class Kind { Vertical, Horizontal, Grid, Scroll };

    explicit Layout(Kind kind = Kind::Vertical, int columns = 1) : kind(kind), columns(columns) {
        receivesUpdates = false;
    }

    Kind kind;
    int columns;      // grid only
    int spacing = 4;  // pixels between children
    int stretch = 0;  // share of spare room this object takes in its parent's layout
};
