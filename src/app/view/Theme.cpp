#include "app/view/Theme.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>
#include <algorithm>
#include <cmath>

namespace {

const QColor BACKGROUND(0x1E, 0x22, 0x28);
// One light and one dark chip: any colour reads well on one of the two.
const QColor LIGHT_CHIP(0xD0, 0xD4, 0xDA);
const QColor DARK_CHIP(0x14, 0x17, 0x1B);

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

}  // namespace

void Theme::Apply(QApplication& application) {
    // One style on every desktop, so the window looks as it does in the screenshots.
    application.setStyle(QStyleFactory::create("Fusion"));
    QPalette palette;
    palette.setColor(QPalette::Window, BACKGROUND);
    palette.setColor(QPalette::Base, BACKGROUND);
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::white);
    application.setPalette(palette);
    application.setStyleSheet(StyleSheet());
}

QColor Theme::Background() {
    return BACKGROUND;
}

QString Theme::FontFamily() {
    return QStringLiteral("\"WenQuanYi Micro Hei\", \"Noto Sans CJK SC\", sans-serif");
}

double Theme::Contrast(const QColor& colour, const QColor& under) {
    double top = Luminance(Blend(colour, under)), bottom = Luminance(under);
    return (std::max(top, bottom) + 0.05) / (std::min(top, bottom) + 0.05);
}

std::optional<QColor> Theme::ChipBehind(const QColor& colour, const QColor& under) {
    double here = Contrast(colour, under);
    if (here >= MIN_CONTRAST) {
        return std::nullopt;
    }
    const QColor& chip = Contrast(colour, LIGHT_CHIP) > Contrast(colour, DARK_CHIP) ? LIGHT_CHIP : DARK_CHIP;
    if (Contrast(colour, chip) <= here) {
        return std::nullopt;
    }
    return chip;
}

QString Theme::StyleSheet() {
    return QStringLiteral(R"(
* { font-family: %1; font-size: 15px; }
QWidget#gameWindow, QWidget#gameRoot, QScrollArea, QScrollArea > QWidget > QWidget { background: %2; color: #FFFFFF; }
QScrollArea { border: none; }
QScrollArea[sceneScroll="true"] { border: 1px solid #3A414D; border-radius: 6px; }
QPushButton {
    background: #3A6EA5; color: #FFFFFF; border: 1px solid #5A8CC0; border-radius: 5px;
    padding: 5px 12px; min-height: 20px;
}
QPushButton:hover { background: #4A7EB5; }
QPushButton:pressed { background: #2C5683; }
QPushButton:focus { border-color: #FFD700; }
QPushButton:disabled { background: #3A414D; color: #9AA3AE; }
QCheckBox { color: #FFFFFF; spacing: 6px; }
QLineEdit {
    background: #2A2F38; color: #FFFFFF; border: 1px solid #5A6270; border-radius: 4px; padding: 4px 6px;
}
QLineEdit:focus { border-color: #FFD700; }
QProgressBar { background: #3A414D; border: 1px solid #5A6270; border-radius: 4px; max-height: 12px; min-height: 12px; }
QProgressBar::chunk { background: #D9534F; border-radius: 3px; }
QScrollBar:vertical { background: %2; width: 10px; }
QScrollBar::handle:vertical { background: #4A5260; border-radius: 4px; min-height: 24px; }
QScrollBar::add-line, QScrollBar::sub-line { height: 0; width: 0; }
)")
        .arg(FontFamily(), BACKGROUND.name());
}
