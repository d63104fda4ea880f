// A text element: its text, whether the game's colour markup is rendered, and the
// colour the whole text is drawn in.
#pragma once

#include <string>

#include "core/Color.h"
#include "core/Widget.h"

class Text : public Widget {
public:
    const std::string& GetText() const { return text; }
    void SetText(std::string value) { Assign(text, std::move(value)); }
    // Takes the text from value and leaves the previous text there, so a caller that
    // rebuilds a long text keeps reusing the same two buffers.
    void SwapText(std::string& value);
    bool RichText() const { return richText; }
    void SetRichText(bool value) { Assign(richText, value); }
    const Color& GetColor() const { return color; }
    void SetColor(const Color& value) { Assign(color, value); }

private:
    std::string text;
    bool richText = true;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
};
