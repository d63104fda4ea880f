// Puts a game text into the document a Qt label draws: the game's colour markup with its nesting and
// line breaks, over the colour the text element itself is drawn in, each colour in its display colour.
#pragma once

#include <QColor>
#include <QString>
#include <QTextCursor>
#include <optional>
#include <string_view>

#include "app/view/Palette.h"

class RichTextHtml {
public:
    // Writes the text at the cursor. With richText the "<color=...>" markup is rendered; without it the
    // text is shown as it stands. `base` is the text element's own colour; `palette` turns each colour
    // into the one that reads on the surface the text lies on.
    static void Insert(QTextCursor& cursor, std::string_view text, bool richText, const QColor& base,
                       const Palette& palette);
    // Whether every colour that the markup of `text` opens is closed again within it, so that put
    // before another text it colours nothing of that one.
    static bool ClosesItsColours(std::string_view text, bool richText);
    // The colour a markup value names: one of the game's colour names, "#RRGGBBAA" or "#RRGGBB".
    static std::optional<QColor> ParseColour(std::string_view value);
};
