#include "app/view/Theme.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>
#include <array>

#include "app/view/Pictures.h"

namespace {

const QColor BACKGROUND(0x1E, 0x22, 0x28);
const QColor BAR_TRACK(0x3A, 0x41, 0x4D);
const QColor BUTTON(0x3A, 0x6E, 0xA5);
const QColor WHITE(0xFF, 0xFF, 0xFF);
// A field's inside and the lines around fields and boxes: light enough to stand out of the panel
// and of the field at 3:1.
const QColor FIELD(0x2A, 0x2F, 0x38);
const QColor OUTLINE(0x8A, 0x94, 0xA6);
const QColor LIGHT_BLUE(0x8A, 0xB4, 0xE0);
const QColor DARK(0x14, 0x17, 0x1B);
const QColor GOLD(0xFF, 0xD7, 0x00);
const QColor DIM_TEXT(0xA9, 0xB0, 0xBA);

// Hovering lightens the fill and the outline, pressing darkens the fill; a disabled button is
// grey, its text still readable.
const std::array<Theme::Look, 4> BUTTON_LOOKS{{
    {BUTTON, WHITE, QColor(0x5A, 0x8C, 0xC0)},
    {QColor(0x42, 0x75, 0xAD), WHITE, LIGHT_BLUE},
    {QColor(0x2C, 0x56, 0x83), WHITE, QColor(0x5A, 0x8C, 0xC0)},
    {FIELD, DIM_TEXT, QColor(0x6B, 0x73, 0x80)},
}};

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

// The title screen: the game's name large, the button to start prominent.
const char* const TITLE_SHEET = R"(
QWidget#loginTitle { font-size: 40px; font-weight: bold; }
QWidget#loginTagline { font-size: 17px; }
QWidget#logTitle { font-weight: bold; }
QPushButton#loginBtn { font-size: 20px; font-weight: bold; padding: 10px 56px; border-radius: 8px; }
)";

// A box over a screen (the welcome back) stands out of it by a lighter ground and an outline, its
// heading large; its button is wide enough to find but no wider than its box needs.
const char* const BOX_SHEET = R"(
QWidget[sceneBox="true"] { background: #262B33; border: 1px solid #8A94A6; border-radius: 8px; }
QWidget#awayTitle { font-size: 22px; font-weight: bold; }
QPushButton#awayCloseButton { padding: 6px 48px; }
)";

QString ButtonSheet() {
    auto look = [](Theme::ButtonState state) { return Theme::Button(state); };
    Theme::Look normal = look(Theme::ButtonState::Normal), hover = look(Theme::ButtonState::Hover),
                pressed = look(Theme::ButtonState::Pressed), disabled = look(Theme::ButtonState::Disabled);
    // A chosen button (the monster tab's type and rank in force) is gold with dark text. The focus
    // ring comes last: a focused button shows it whether hovered, pressed or chosen.
    return QStringLiteral(R"(
QPushButton {
    background: %1; color: %2; border: 1px solid %3; border-radius: 5px; padding: 4px 6px; min-height: 20px;
}
QPushButton:hover { background: %4; color: %5; border-color: %6; }
QPushButton:pressed { background: %7; color: %8; border-color: %9; }
QPushButton:disabled { background: %10; color: %11; border-color: %12; }
QPushButton:checked { background: %13; color: %14; border: 2px solid %2; }
QPushButton:focus { border-color: %13; }
QPushButton:checked:focus { border-color: %14; }
)")
        .arg(normal.fill.name(), normal.text.name(), normal.outline.name(), hover.fill.name(),
             hover.text.name(), hover.outline.name(), pressed.fill.name(), pressed.text.name(),
             pressed.outline.name())
        .arg(disabled.fill.name(), disabled.text.name(), disabled.outline.name(), Theme::FocusRing().name(),
             BACKGROUND.name());
}

// A box a player can find: a light outline, and when ticked the buttons' blue with a white tick; the
// focus ring reads on both.
QString CheckBoxSheet() {
    Theme::Look off = Theme::CheckBox(false), on = Theme::CheckBox(true);
    QString tick = Pictures::File("ui/check");
    return QStringLiteral(R"(
QCheckBox { color: #FFFFFF; spacing: 6px; }
QCheckBox::indicator {
    width: 14px; height: 14px; border: 2px solid %1; border-radius: 3px; background: %2;
}
QCheckBox::indicator:hover { border-color: %3; }
QCheckBox::indicator:checked { background: %4; border-color: %5; %6 }
QCheckBox::indicator:focus { border-color: %7; }
QCheckBox:disabled { color: %8; }
)")
        .arg(off.outline.name(), off.fill.name(), LIGHT_BLUE.name(), on.fill.name(), on.outline.name(),
             tick.isEmpty() ? QString() : QStringLiteral("image: url(%1);").arg(tick),
             Theme::FocusRing().name(), DIM_TEXT.name());
}

QString FieldSheet() {
    Theme::Look field = Theme::Input();
    return QStringLiteral(R"(
QLineEdit {
    background: %1; color: %2; border: 1px solid %3; border-radius: 4px; padding: 4px 6px;
}
QLineEdit:focus { border-color: %4; }
QLineEdit:disabled { color: %5; }
QToolTip { background: %1; color: %2; border: 1px solid %3; }
)")
        .arg(field.fill.name(), field.text.name(), field.outline.name(), Theme::FocusRing().name(),
             DIM_TEXT.name());
}

}  // namespace

void Theme::Apply(QApplication& application) {
    // One style on every desktop, so the window looks as it does in the screenshots.
    application.setStyle(QStyleFactory::create("Fusion"));
    application.setPalette(DialogPalette());
    // The font comes from the application rather than the style sheet, so that a part of the
    // window can take a smaller one and its texts follow; without this attribute a widget under
    // a style sheet keeps the font it had when it was first drawn.
    QCoreApplication::setAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles);
    application.setFont(Font(FONT_PX));
    application.setStyleSheet(StyleSheet());
}

// Qt's file dialogs and message boxes draw their lists, boxes and headers with these roles; left
// at the style's light defaults they put the window's white text on a light grey.
QPalette Theme::DialogPalette() {
    QPalette palette;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        bool disabled = group == QPalette::Disabled;
        QColor text = disabled ? DIM_TEXT : WHITE;
        palette.setColor(group, QPalette::Window, BACKGROUND);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Base, FIELD);
        palette.setColor(group, QPalette::AlternateBase, BACKGROUND);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::PlaceholderText, Placeholder());
        palette.setColor(group, QPalette::Button, BAR_TRACK);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::BrightText, GOLD);
        palette.setColor(group, QPalette::Highlight, disabled ? BAR_TRACK : BUTTON);
        palette.setColor(group, QPalette::HighlightedText, text);
        palette.setColor(group, QPalette::ToolTipBase, FIELD);
        palette.setColor(group, QPalette::ToolTipText, WHITE);
        palette.setColor(group, QPalette::Link, LIGHT_BLUE);
        palette.setColor(group, QPalette::LinkVisited, LIGHT_BLUE);
        // The bevels and lines the style draws around boxes and frames.
        palette.setColor(group, QPalette::Light, QColor(0x4A, 0x52, 0x60));
        palette.setColor(group, QPalette::Midlight, BAR_TRACK);
        palette.setColor(group, QPalette::Mid, QColor(0x5A, 0x62, 0x70));
        palette.setColor(group, QPalette::Dark, OUTLINE);
        palette.setColor(group, QPalette::Shadow, DARK);
    }
    return palette;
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

Theme::Look Theme::Button(ButtonState state) {
    return BUTTON_LOOKS[static_cast<size_t>(state)];
}

Theme::Look Theme::Input() {
    return {FIELD, WHITE, OUTLINE};
}

Theme::Look Theme::CheckBox(bool ticked) {
    return ticked ? Look{BUTTON, WHITE, LIGHT_BLUE} : Look{FIELD, WHITE, OUTLINE};
}

QColor Theme::Placeholder() {
    return {0x9A, 0xA3, 0xAF};
}

QColor Theme::FocusRing() {
    return GOLD;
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

QColor Theme::TileBackground() {
    return DARK;
}

QColor Theme::BadgeBackground() {
    return DARK;
}

QColor Theme::StarColour() {
    return GOLD;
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
QProgressBar { background: %2; border: none; border-radius: 4px; min-height: 18px; }
QProgressBar::chunk { background: %3; border-radius: 4px; }
%4QScrollBar:vertical { background: %1; width: 10px; }
QScrollBar::handle:vertical { background: #4A5260; border-radius: 4px; min-height: 24px; }
QScrollBar::add-line, QScrollBar::sub-line { height: 0; width: 0; }
)")
               .arg(BACKGROUND.name(), BAR_TRACK.name(), BUTTON.name(), bars) +
           ButtonSheet() + CheckBoxSheet() + FieldSheet() + QString::fromLatin1(TITLE_SHEET) +
           QString::fromLatin1(BOX_SHEET);
}
