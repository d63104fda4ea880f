// Whether the window can open: a display named in DISPLAY or WAYLAND_DISPLAY that answers. Qt
// ends the program when the display it is given does not, so the game asks first.
#pragma once

#include <optional>
#include <string>

class DisplayProbe {
public:
    // Nothing when the window can start; otherwise why not, in words that fit in one line ("DISPLAY
    // names none that answers"). The platforms that draw into memory need no display.
    static std::optional<std::string> Problem();
};
