// The immediate-mode GUI pass: components draw buttons during OnGUI and learn at
// once whether they were pressed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
};

class Gui {
public:
    virtual ~Gui() = default;
    // Draws a button this pass, its caption at fontSize points (0: the skin's size); true when the
    // player pressed it since the last pass.
    virtual bool Button(const Rect& rect, std::string_view label, int fontSize = 0) = 0;
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
};
