// The window's one look: the style sheet, the background every text is drawn on, and the
// chips that keep a text colour readable where it would vanish into that background.
#pragma once

#include <QColor>
#include <QString>
#include <optional>

class QApplication;

class Theme {
public:
    // Dresses the whole application: style, palette, style sheet and font.
    static void Apply(QApplication& application);
    // Colour behind every text of the game (panels, the battle log).
    static QColor Background();
    // The style sheet for the whole application.
    static QString StyleSheet();
    // The font families to try, CJK first: the game speaks Simplified Chinese.
    static QString FontFamily();

    // A chip to draw behind text of `colour` lying on `under`, when the text alone would be hard
    // to read there (a black item name on the dark panel) and a chip reads better.
    static std::optional<QColor> ChipBehind(const QColor& colour, const QColor& under);
    // WCAG contrast ratio, 1 (none) to 21, of `colour` blended over the opaque `under`.
    static double Contrast(const QColor& colour, const QColor& under);

    // Below this ratio a text gets a chip; 3 is the usual floor for readable game text.
    static constexpr double MIN_CONTRAST = 3.0;
};
