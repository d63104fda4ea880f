// Controls a player can find and read: outlines of boxes, fields and the focus ring at 3:1 against
// what surrounds them, every text at 4.5:1 on what it lies on, and buttons that show hover, press
// and disabled; first from the theme's colours, then as Qt really draws them with the style sheet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <string>
#include <vector>

#include "app/view/Palette.h"
#include "app/view/Theme.h"

namespace {

using State = Theme::ButtonState;

// A button state with the word that failure messages print for it.
struct NamedState {
    const char* what;
    State state;
};
// The button tests loop over this list, so a state left out of it goes unchecked.
const std::vector<NamedState> BUTTON_STATES = {{"normal", State::Normal},
                                               {"hover", State::Hover},
                                               {"pressed", State::Pressed},
                                               {"disabled", State::Disabled}};

double Contrast(const QColor& a, const QColor& b) {
    return Palette::Contrast(a, b);
}

std::string Hex(const QColor& colour) {
    return colour.name().toStdString();
}

TEST(ControlColours, ButtonTextReadsInEveryStateAndTheOutlineStandsOutOfThePanel) {
    for (auto [what, state] : BUTTON_STATES) {
        Theme::Look look = Theme::Button(state);
        EXPECT_GE(Contrast(look.text, look.fill), Palette::MIN_CONTRAST) << what;
        EXPECT_GE(Contrast(look.outline, Theme::Background()), Theme::MIN_OUTLINE_CONTRAST) << what;
    }
}

// Each state looks different from the resting button: its fill or its outline changes so a player
// sees it, and no two states look alike.
TEST(ControlColours, HoverPressAndDisabledEachShowAsThemselves) {
    Theme::Look normal = Theme::Button(State::Normal);
    for (auto [what, state] : BUTTON_STATES) {
        if (state == State::Normal) {
            continue;
        }
        Theme::Look look = Theme::Button(state);
        // Either change is enough. A ratio of 1 means equal colours, so a small step counts for
        // the fill, while the outline has to move further.
        bool seen = Contrast(look.fill, normal.fill) >= 1.1 || Contrast(look.outline, normal.outline) >= 1.5;
        EXPECT_TRUE(seen) << what << " fill " << Hex(look.fill) << " outline " << Hex(look.outline);
    }
    for (size_t i = 0; i < BUTTON_STATES.size(); ++i) {
        // Starting at i + 1 takes each pair once, six for four states. Hover, pressed and
        // disabled, compared above only with normal, are compared with one another here.
        for (size_t j = i + 1; j < BUTTON_STATES.size(); ++j) {
            Theme::Look a = Theme::Button(BUTTON_STATES[i].state), b = Theme::Button(BUTTON_STATES[j].state);
            EXPECT_FALSE(a.fill == b.fill && a.outline == b.outline)
                << BUTTON_STATES[i].what << " and " << BUTTON_STATES[j].what;
        }
    }
    // Dimmer has a limit: the disabled text must still reach MIN_CONTRAST on its own fill, as the
    // first test demands.
    EXPECT_NE(Theme::Button(State::Disabled).text, normal.text) << "a disabled caption is dimmer";
}

TEST(ControlColours, FieldsAndCheckBoxesAreOutlinedAndTheirTextsRead) {
    Theme::Look field = Theme::Input();
    // The outline touches two colours, the panel outside and the field's fill inside, and has to
    // stand out from both.
    for (const QColor& around : {Theme::Background(), field.fill}) {
        EXPECT_GE(Contrast(field.outline, around), Theme::MIN_OUTLINE_CONTRAST) << "field on " << Hex(around);
    }
    EXPECT_GE(Contrast(field.text, field.fill), Palette::MIN_CONTRAST);
    EXPECT_GE(Contrast(Theme::Placeholder(), field.fill), Palette::MIN_CONTRAST)
        << "the hint in an empty field";

    Theme::Look off = Theme::CheckBox(false), on = Theme::CheckBox(true);
    EXPECT_GE(Contrast(off.outline, Theme::Background()), Theme::MIN_OUTLINE_CONTRAST) << "an empty box";
    EXPECT_GE(Contrast(off.outline, off.fill), Theme::MIN_OUTLINE_CONTRAST) << "its edge against its inside";
    EXPECT_GE(Contrast(on.fill, Theme::Background()), Theme::MIN_OUTLINE_CONTRAST) << "a ticked box";
    EXPECT_GE(Contrast(on.outline, Theme::Background()), Theme::MIN_OUTLINE_CONTRAST) << "its edge";
    // The tick is a shape and not text, so it is held to the outline's limit and not to
    // MIN_CONTRAST.
    EXPECT_GE(Contrast(on.text, on.fill), Theme::MIN_OUTLINE_CONTRAST) << "the tick";
}

TEST(ControlColours, TheFocusRingStandsOutOfEverythingItGoesRound) {
    // One ring colour has to serve all of these: the four surfaces here and the four button fills
    // added below. A change to any of them can fail this test.
    std::vector<std::pair<std::string, QColor>> around = {{"panel", Theme::Background()},
                                                          {"field", Theme::Input().fill},
                                                          {"empty box", Theme::CheckBox(false).fill},
                                                          {"ticked box", Theme::CheckBox(true).fill}};
    for (auto [what, state] : BUTTON_STATES) {
        around.emplace_back(std::string("button ") + what, Theme::Button(state).fill);
    }
    for (const auto& [what, colour] : around) {
        EXPECT_GE(Contrast(Theme::FocusRing(), colour), Theme::MIN_OUTLINE_CONTRAST) << what;
    }
}

TEST(ControlColours, ItemBadgesRead) {
    // Both text colours lie on the same badge background, so a change to it has to suit white and
    // the star colour alike.
    EXPECT_GE(Contrast(Qt::white, Theme::BadgeBackground()), Palette::MIN_CONTRAST);
    EXPECT_GE(Contrast(Theme::StarColour(), Theme::BadgeBackground()), Palette::MIN_CONTRAST);
}

// Qt's dialogs draw with the application's palette: every text role on every surface it goes on.
TEST(ControlColours, EveryTextOfTheDialogPaletteReadsOnItsSurface) {
    QPalette palette = Theme::DialogPalette();
    struct Pair {
        QPalette::ColorRole text, under;
    };
    const std::vector<Pair> pairs = {{QPalette::WindowText, QPalette::Window},
                                     {QPalette::Text, QPalette::Base},
                                     {QPalette::Text, QPalette::AlternateBase},
                                     {QPalette::ButtonText, QPalette::Button},
                                     {QPalette::HighlightedText, QPalette::Highlight},
                                     {QPalette::ToolTipText, QPalette::ToolTipBase},
                                     {QPalette::PlaceholderText, QPalette::Base},
                                     {QPalette::Link, QPalette::Base},
                                     {QPalette::Link, QPalette::Window},
                                     {QPalette::BrightText, QPalette::Window}};
    // Ten pairs in three groups make thirty checks. Disabled texts get no lower limit than active
    // ones.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (auto [text, under] : pairs) {
            EXPECT_GE(Contrast(palette.color(group, text), palette.color(group, under)),
                      Palette::MIN_CONTRAST)
                << "group " << group << ": role " << text << " on role " << under;
        }
    }
    // The palette must already be set on the application when this test runs; a single role,
    // Button, is compared as the sign of it.
    EXPECT_EQ(QApplication::palette().color(QPalette::Button), palette.color(QPalette::Button))
        << "the application draws with it";
}

// What the style sheet makes of those colours, read off the pixels Qt draws.
class DrawnControls : public testing::Test {
protected:
    // The point is in the widget's own coordinates. grab() renders the widget at once, so a change
    // of state shows without waiting for a paint event. Image pixels match widget coordinates only
    // at a device pixel ratio of 1.
    static QColor PixelAt(QWidget& widget, QPoint at) {
        widget.update();
        return widget.grab().toImage().pixelColor(at);
    }
    // Four pixels from the left at half the height: past the outline and away from the corners, at
    // the side of the caption.
    static QPoint InsideFill(const QWidget& widget) { return {4, widget.height() / 2}; }

    // Parent of the controls the tests create with new, so it deletes them. Each test gets a fresh
    // fixture and with it a fresh window.
    QWidget window;
};

TEST_F(DrawnControls, AButtonIsFilledAsItsStateSays) {
    auto* button = new QPushButton(QString::fromUtf8("一键强化"), &window);
    // Leaves space beside the button, so that the pointer has somewhere to go when hovering has to
    // end.
    window.resize(300, 100);
    window.show();
    // The mouse moves below need a window that is really on screen; if it never appears, the test
    // stops here.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(PixelAt(*button, InsideFill(*button)), Theme::Button(State::Normal).fill);
    QTest::mouseMove(button, button->rect().center());
    EXPECT_EQ(PixelAt(*button, InsideFill(*button)), Theme::Button(State::Hover).fill);
    // The pointer leaves the button first, so that hover is over before the pressed and disabled
    // looks are read.
    QTest::mouseMove(&window, QPoint(window.width() - 1, window.height() - 1));
    // Puts the button in its pressed look without a click. It is released again before disabling,
    // so that the two states do not mix.
    button->setDown(true);
    EXPECT_EQ(PixelAt(*button, InsideFill(*button)), Theme::Button(State::Pressed).fill);
    button->setDown(false);
    button->setEnabled(false);
    EXPECT_EQ(PixelAt(*button, InsideFill(*button)), Theme::Button(State::Disabled).fill);
}

TEST_F(DrawnControls, ACheckBoxShowsItsOutlineAndItsTick) {
    auto* box = new QCheckBox(QString::fromUtf8("锁定"), &window);
    window.show();
    QStyleOptionButton option;
    option.initFrom(box);
    // The place and size of the box are up to the style and its sheet, so they are asked for and
    // not written down as numbers.
    QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QPoint edge(indicator.left() + 1, indicator.center().y());
    QPoint middle = indicator.center();
    EXPECT_EQ(PixelAt(*box, edge), Theme::CheckBox(false).outline);
    // A quarter of the height above the centre, so 4 pixels up in a box 16 high: inside the
    // outline. The ticked box is read one pixel higher still, to miss the tick.
    EXPECT_EQ(PixelAt(*box, middle + QPoint(0, -indicator.height() / 4)), Theme::CheckBox(false).fill);
    box->setChecked(true);
    // One picture serves all the reads that follow; PixelAt would draw the box again for each
    // pixel of the scan.
    QImage ticked = box->grab().toImage();
    EXPECT_EQ(ticked.pixelColor(edge), Theme::CheckBox(true).outline);
    // The tick: somewhere inside the blue box, the tick's white.
    EXPECT_EQ(ticked.pixelColor(middle + QPoint(0, -indicator.height() / 4 - 1)), Theme::CheckBox(true).fill);
    float brightest = 0;
    // The margins keep the outline out of the search. QRect's right() is left + width - 1, so in a
    // box 16 wide starting at 0, x runs from 3 to 12; y is bounded in the same way.
    for (int y = indicator.top() + 3; y < indicator.bottom() - 2; ++y) {
        for (int x = indicator.left() + 3; x < indicator.right() - 2; ++x) {
            brightest = std::max(brightest, ticked.pixelColor(x, y).lightnessF());
        }
    }
    EXPECT_GT(brightest, 0.9) << "a tick is drawn in the ticked box";
}

TEST_F(DrawnControls, AFieldIsOutlinedAndItsHintReads) {
    auto* field = new QLineEdit(&window);
    field->setPlaceholderText(QString::fromUtf8("输入礼包码"));
    // A fixed width makes the sample points known: the outline is read at x = 100 and the fill at
    // x = 196.
    field->resize(200, field->sizeHint().height());
    window.show();
    QImage drawn = field->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(field->width() / 2, 0), Theme::Input().outline);
    // Near the right end, away from the hint that starts at the left, so this is the bare fill the
    // other pixels are compared with.
    QColor fill = drawn.pixelColor(field->width() - 4, field->height() / 2);
    EXPECT_EQ(fill, Theme::Input().fill);
    // A colour against itself has a ratio of 1, the lowest there is, so the search starts there.
    double best = 1;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 2; x < field->width() / 2; ++x) {
            best = std::max(best, Contrast(drawn.pixelColor(x, y), fill));
        }
    }
    EXPECT_GE(best, Palette::MIN_CONTRAST) << "the hint's strokes against the field";
}

}  // namespace
