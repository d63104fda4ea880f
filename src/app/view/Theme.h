// The window's one look: style sheet, dialog palette and fonts; the surfaces texts lie on with the
// palettes that keep game colours readable there; the colours of controls, bars and item pictures.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

#include "app/view/Palette.h"

class QApplication;

class Theme {
public:
    // Dresses the whole application: style, palette, style sheet and font.
    static void Apply(QApplication& application);
    // The style sheet for the whole application.
    static QString StyleSheet();
    // Every role Qt's widgets and dialogs draw with, dark, each text readable on what it lies on.
    static QPalette DialogPalette();
    // The game's font at a size in pixels, CJK first: the game speaks Simplified Chinese.
    static QFont Font(int pixelSize);

    // Colour behind every text of the game (panels, the battle log).
    static QColor Background();
    // The colours of texts on that background.
    static const Palette& TextPalette();

    // How a control looks in one state: what it is filled with, its text, and its outline.
    struct Look {
        QColor fill;
        QColor text;
        QColor outline;
    };
    enum class ButtonState { Normal, Hover, Pressed, Disabled };
    static Look Button(ButtonState state);
    // An input field, and the box of a check box unticked and ticked (its text is the tick).
    static Look Input();
    static Look CheckBox(bool ticked);
    // The text of an empty input field's hint.
    static QColor Placeholder();
    // The outline of whatever control has the keyboard's focus.
    static QColor FocusRing();

    // A bar's filled part, by the bar's name: the player's green, the monster's red, others blue.
    static QColor BarFill(const QString& barName);
    // A bar's empty part.
    static QColor BarTrack();
    // The colours of a caption drawn inside that bar, on its fill and on its empty part.
    static const Palette& CaptionPalette(const QString& barName);

    // Under an item's picture, before its rarity's tint; and the badges on its corners, with the
    // colour of the stars badge (the upgrade badge is white).
    static QColor TileBackground();
    static QColor BadgeBackground();
    static QColor StarColour();

    static constexpr int FONT_PX = 15;
    // The status beside the battle log when room is short.
    static constexpr int COMPACT_FONT_PX = 13;
    // A caption inside a bar.
    static constexpr int CAPTION_FONT_PX = 12;
    // The least contrast of a control's outline against what surrounds it.
    static constexpr double MIN_OUTLINE_CONTRAST = 3.0;
};
