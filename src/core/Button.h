// A button with its caption; a press raises onClick.
#pragma once

#include <string>

#include "core/Event.h"
#include "core/Widget.h"

class Button : public Widget {
public:
    Event<> onClick;

    const std::string& Label() const { return label; }
    void SetLabel(std::string value) { Assign(label, std::move(value)); }
    // What a press does: the view and the script runner call it.
    void Click() { onClick.Invoke(); }

private:
    std::string label;
};
