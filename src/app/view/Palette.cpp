#include "app/view/Palette.h"

#include <algorithm>
#include <cmath>

namespace {

// A game with many gift-code messages could bring any number of hex colours; the ones it uses
// are few, so the table simply starts again when it grows past them.
constexpr size_t MAX_KNOWN = 256;
constexpr int SEARCH_STEPS = 16;

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c) {
    return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

// What the eye sees of a translucent colour over an opaque one.
QColor Blend(const QColor& colour, const QColor& under) {
    double a = colour.alphaF();
    auto mix = [a](double top, double bottom) { return top * a + bottom * (1 - a); };
    return QColor::fromRgbF(mix(colour.redF(), under.redF()), mix(colour.greenF(), under.greenF()),
                            mix(colour.blueF(), under.blueF()));
}

// The colour as the window draws it: eight bits a channel.
QColor Drawn(const QColor& colour) {
    return QColor(colour.rgb());
}

}  // namespace

Palette::Palette(std::vector<QColor> backgrounds) : backgrounds(std::move(backgrounds)) {}

QColor Palette::Display(const QColor& colour) const {
    auto found = known.find(colour.rgba());
    if (found != known.end()) {
        return QColor(found->second);
    }
    QColor seen = Drawn(Blend(colour, backgrounds.front()));
    QColor shown = WorstContrast(seen) >= MIN_CONTRAST ? seen : Lightened(seen);
    // Black is the ink of a light page: on these dark surfaces the game's black (Common items)
    // is drawn in the window's own ink, white, so that it stays apart from an empty slot's grey,
    // which lightens only as far as it must.
    if (colour.alpha() == 255 && seen == QColor(Qt::black) && WorstContrast(Qt::white) >= MIN_CONTRAST) {
        shown = Qt::white;
    }
    if (known.size() == MAX_KNOWN) {
        known.clear();
    }
    known.emplace(colour.rgba(), shown.rgb());
    return shown;
}

double Palette::WorstContrast(const QColor& colour) const {
    double worst = 21;
    for (const QColor& under : backgrounds) {
        worst = std::min(worst, Contrast(colour, under));
    }
    return worst;
}

double Palette::Contrast(const QColor& colour, const QColor& under) {
    double top = Luminance(Blend(colour, under)), bottom = Luminance(under);
    return (std::max(top, bottom) + 0.05) / (std::min(top, bottom) + 0.05);
}

// The window's surfaces are dark, so a colour too dim for them goes lighter along its own hue and
// saturation, towards white, which reads on all of them; the least lightening that reads wins.
QColor Palette::Lightened(const QColor& opaque) const {
    float hue = 0, saturation = 0, lightness = 0;
    opaque.getHslF(&hue, &saturation, &lightness);
    float dim = lightness, bright = 1.0f;
    for (int step = 0; step < SEARCH_STEPS; ++step) {
        float middle = (dim + bright) / 2;
        if (WorstContrast(Drawn(QColor::fromHslF(hue, saturation, middle))) >= MIN_CONTRAST) {
            bright = middle;
        } else {
            dim = middle;
        }
    }
    return Drawn(QColor::fromHslF(hue, saturation, bright));
}
