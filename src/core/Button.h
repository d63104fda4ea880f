// A button with its caption, drawn as the chosen one of its group when selected; a press raises
// onClick.
#pragma once

#include <string>

#include "core/Event.h"
#include "core/Widget.h"

class Button : public Widget {
public:
    Event<> onClick;

    const std::string& Label() const { return label; }
    void SetLabel(std::string value) { Assign(label, std::move(value)); }
    // The game says which button of a group is the choice in force; a press leaves that to it.
    bool Selected() const { return selected; }
    void SetSelected(bool value) { Assign(selected, value); }
    // What a press does: the view and the script runner call it.
    void Click() { onClick.Invoke(); }

private:
    std::string label;
    bool selected = false;
};
