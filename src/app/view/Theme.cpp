#include "app/view/Theme.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>
#include <array>

namespace {

const QColor BACKGROUND(0x1E, 0x22, 0x28);
const QColor BAR_TRACK(0x3A, 0x41, 0x4D);
const QColor BUTTON(0x3A, 0x6E, 0xA5);

struct BarLook {
    const char* name;
    QColor fill;
};

// Dark enough that a white caption reads on the fill, light enough that the fill stands out of
// the panel.
const std::array<BarLook, 2> BARS{{
    {"playerHealthBar", QColor(0x2E, 0x7D, 0x32)},
    {"monsterHealthBar", QColor(0xD3, 0x2F, 0x2F)},
}};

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
    // The font comes from the application rather than the style sheet, so that a part of the
    // window can take a smaller one and its texts follow; without this attribute a widget under
    // a style sheet keeps the font it had when it was first drawn.
    QCoreApplication::setAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles);
    application.setFont(Font(FONT_PX));
    application.setStyleSheet(StyleSheet());
}

QFont Theme::Font(int pixelSize) {
    QFont font;
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("sans-serif")});
    font.setPixelSize(pixelSize);
    return font;
}

QColor Theme::Background() {
    return BACKGROUND;
}

const Palette& Theme::TextPalette() {
    static const Palette palette({BACKGROUND});
    return palette;
}

QColor Theme::BarFill(const QString& barName) {
    for (const BarLook& bar : BARS) {
        if (barName == QLatin1String(bar.name)) {
            return bar.fill;
        }
    }
    return BUTTON;
}

QColor Theme::BarTrack() {
    return BAR_TRACK;
}

const Palette& Theme::CaptionPalette(const QString& barName) {
    static const std::array<Palette, 3> palettes{
        Palette({BARS[0].fill, BAR_TRACK}), Palette({BARS[1].fill, BAR_TRACK}), Palette({BUTTON, BAR_TRACK})};
    for (size_t i = 0; i < BARS.size(); ++i) {
        if (barName == QLatin1String(BARS[i].name)) {
            return palettes[i];
        }
    }
    return palettes.back();
}

QString Theme::StyleSheet() {
    QString bars;
    for (const BarLook& bar : BARS) {
        bars += QStringLiteral("QProgressBar#%1::chunk { background: %2; }\n").arg(bar.name, bar.fill.name());
    }
    return QStringLiteral(R"(
QWidget#gameWindow, QWidget#gameRoot, QScrollArea, QScrollArea > QWidget > QWidget { background: %1; color: #FFFFFF; }
QScrollArea { border: none; }
QScrollArea[sceneScroll="true"] { border: 1px solid #3A414D; border-radius: 6px; }
QPushButton {
    background: %3; color: #FFFFFF; border: 1px solid #5A8CC0; border-radius: 5px;
    padding: 4px 8px; min-height: 20px;
}
QPushButton:hover { background: #4275AD; }
QPushButton:pressed { background: #2C5683; }
QPushButton:focus { border-color: #FFD700; }
QPushButton:disabled { background: #3A414D; color: #C8CDD3; }
QPushButton:checked { background: #FFD700; color: #1E2228; border: 2px solid #FFFFFF; }
QCheckBox { color: #FFFFFF; spacing: 6px; }
QLineEdit {
    background: #2A2F38; color: #FFFFFF; border: 1px solid #5A6270; border-radius: 4px; padding: 4px 6px;
}
QLineEdit:focus { border-color: #FFD700; }
QProgressBar { background: %2; border: none; border-radius: 4px; min-height: 18px; }
QProgressBar::chunk { background: %3; border-radius: 4px; }
%4QScrollBar:vertical { background: %1; width: 10px; }
QScrollBar::handle:vertical { background: #4A5260; border-radius: 4px; min-height: 24px; }
QScrollBar::add-line, QScrollBar::sub-line { height: 0; width: 0; }
)")
        .arg(BACKGROUND.name(), BAR_TRACK.name(), BUTTON.name(), bars);
}
