// The window's one look: the style sheet and fonts, the surfaces texts are drawn on with the
// palettes that keep every game colour readable there, and the colours of the bars.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include "app/view/Palette.h"

class QApplication;

class Theme {
public:
    // Dresses the whole application: style, palette, style sheet and font.
    static void Apply(QApplication& application);
    // The style sheet for the whole application.
    static QString StyleSheet();
    // The game's font at a size in pixels, CJK first: the game speaks Simplified Chinese.
    static QFont Font(int pixelSize);

    // Colour behind every text of the game (panels, the battle log).
    static QColor Background();
    // The colours of texts on that background.
    static const Palette& TextPalette();

    // A bar's filled part, by the bar's name: the player's green, the monster's red, others blue.
    static QColor BarFill(const QString& barName);
    // A bar's empty part.
    static QColor BarTrack();
    // The colours of a caption drawn inside that bar, on its fill and on its empty part.
    static const Palette& CaptionPalette(const QString& barName);

    static constexpr int FONT_PX = 15;
    // The status beside the battle log when room is short.
    static constexpr int COMPACT_FONT_PX = 13;
    // A caption inside a bar.
    static constexpr int CAPTION_FONT_PX = 12;
};
