// How a view arranges an object's children: in a column, a row, a grid or a scrolling column,
// and whether the object lies over its parent. The game only states the arrangement; views draw it.
#pragma once

#include "core/Component.h"

class Layout : public Component {
public:
    // Overlay: the object covers its parent's whole area, drawn over the parent's other children
    // and taking no room among them (a detail panel over its screen); its own children form a column.
    enum class Kind { Vertical, Horizontal, Grid, Scroll, Overlay };

    explicit Layout(Kind kind = Kind::Vertical, int columns = 1) : kind(kind), columns(columns) {
        receivesUpdates = false;
    }

    Kind kind;
    int columns;      // grid only: the most columns, fewer where the view is too narrow
    int spacing = 4;  // pixels between children
    int stretch = 0;  // share of spare room this object takes in its parent's layout
    // A column (or an overlay) whose children keep their own width, centred, and stand together in
    // the middle of its height (a title screen, a box over the game).
    bool centred = false;
    // Drawn as a box of its own, framed and set off from what lies around it (a message over a screen).
    bool framed = false;
    // An overlay that alone can be seen and used of its parent while it shows (the welcome back, which
    // the player answers before anything else).
    bool modal = false;
};
