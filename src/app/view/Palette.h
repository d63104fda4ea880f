// The colours text is drawn in on one surface: each colour the game writes becomes a display colour
// of the same hue that reads there, the way a terminal maps its "blue" to a readable blue.
#pragma once

#include <QColor>
#include <unordered_map>
#include <vector>

class Palette {
public:
    // Text drawn with this palette lies on any of `backgrounds` (a bar's fill and its empty part).
    explicit Palette(std::vector<QColor> backgrounds);

    // What a text of `colour` is drawn in: the colour itself, opaque, where it already reads on
    // every background, else the same hue lightened until it does. A translucent colour is first
    // seen over the first background.
    QColor Display(const QColor& colour) const;
    const std::vector<QColor>& Backgrounds() const { return backgrounds; }
    // The weakest contrast of `colour` over the backgrounds.
    double WorstContrast(const QColor& colour) const;

    // WCAG contrast ratio, 1 (none) to 21, of `colour` blended over the opaque `under`.
    static double Contrast(const QColor& colour, const QColor& under);

    // The ratio body text needs.
    static constexpr double MIN_CONTRAST = 4.5;

private:
    QColor Lightened(const QColor& opaque) const;

    std::vector<QColor> backgrounds;
    mutable std::unordered_map<QRgb, QRgb> known;  // game colour, display colour
};
