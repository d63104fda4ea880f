// A text element: its text, whether the game's colour markup is rendered, and the
// colour the whole text is drawn in.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/Color.h"
#include "core/Widget.h"

class Text : public Widget {
public:
    const std::string& GetText() const {
        Settle();
        return text;
    }
    void SetText(std::string value) { Assign(text, std::move(value)); }
    // Takes the text from value and leaves the previous text there, so a caller that
    // rebuilds a long text keeps reusing the same two buffers.
    void SwapText(std::string& value);
    // Puts `front` before the text and takes `backLength` bytes off its end, leaving the rest where
    // it is: a log of lines gains its newest in front and loses its oldest at the back.
    void EditEnds(std::string_view front, size_t backLength);
    bool RichText() const {
        Settle();
        return richText;
    }
    void SetRichText(bool value) { Assign(richText, value); }
    const Color& GetColor() const {
        Settle();
        return color;
    }
    void SetColor(const Color& value) { Assign(color, value); }

private:
    std::string text;
    bool richText = true;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
};
