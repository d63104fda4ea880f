// A GUI pass in memory: records what was drawn; a label in `press` reports one press at the
// next pass.
#pragma once

#include <string>
#include <vector>

#include "core/Gui.h"

class FakeGui : public Gui {
public:
    struct Drawn {
        Rect rect;
        std::string label;
        int fontSize;
    };

    bool Button(const Rect& rect, std::string_view label, int fontSize = 0) override;
    int ScreenWidth() const override { return width; }
    int ScreenHeight() const override { return height; }
    void BeginPass() { drawn.clear(); }

    std::vector<Drawn> drawn;
    std::vector<std::string> press;
    int width = 540;
    int height = 960;
};
