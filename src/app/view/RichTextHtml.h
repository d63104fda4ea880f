// Turns a game text into the HTML a Qt label draws: the game's colour markup with its
// nesting, alpha and line breaks, over the colour the text element itself is drawn in.
#pragma once

#include <QColor>
#include <QString>
#include <optional>
#include <string_view>

class RichTextHtml {
public:
    // With richText the "<color=...>" markup is rendered; without it the text is shown as it stands.
    // `base` is the text element's own colour; every colour gets a chip where it would be hard to
    // read on the theme's background.
    static QString Convert(std::string_view text, bool richText, const QColor& base);
    // The colour a markup value names: one of the game's colour names or "#RRGGBBAA".
    static std::optional<QColor> ParseColour(std::string_view value);
};
