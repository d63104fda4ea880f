// A one-line text input; every edit raises onValueChanged with the new text, and the player's
// Enter raises onSubmit.
#pragma once

#include <string>

#include "core/Event.h"
#include "core/Widget.h"

class InputField : public Widget {
public:
    Event<const std::string&> onValueChanged;
    Event<> onSubmit;

    const std::string& GetText() const { return text; }
    // An edit by the player: stores the text and raises onValueChanged when it changed.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value) { Assign(text, std::move(value)); }
    // The player pressed Enter in the field.
    void Submit() { onSubmit.Invoke(); }
    const std::string& Placeholder() const { return placeholder; }
    void SetPlaceholder(std::string value) { Assign(placeholder, std::move(value)); }

private:
    std::string text;
    std::string placeholder;
};
