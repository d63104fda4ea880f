// Every screen at the three sizes a player tries, walked widget by widget: nothing past the window's
// width, nothing outside its parent, no text cut, no two controls over each other, and no sideways
// scroll bar anywhere. The walk knows no screen, so every widget of the window is covered.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <string>
#include <vector>

#include "GameScreens.h"
#include "app/view/IconView.h"
#include "app/view/PriorityLayout.h"
#include "app/view/TextLabel.h"

namespace {

// A widget by its object's name; a container of the view by the first named widget it holds.
std::string Named(const QWidget* widget) {
    if (!widget->objectName().isEmpty()) {
        return widget->objectName().toStdString();
    }
    for (const QWidget* inside : widget->findChildren<QWidget*>()) {
        // Qt gives its own helper widgets names that start with "qt_", such as the viewport of a
        // scroll area, and those would not tell one container from another.
        if (!inside->objectName().isEmpty() && !inside->objectName().startsWith("qt_")) {
            return std::string("(holding ") + inside->objectName().toStdString() + ")";
        }
    }
    return widget->metaObject()->className();
}

// The widget's rectangle measured from the window's top left corner; mapTo needs the window to be
// an ancestor of the widget.
QRect InWindow(const QWidget* widget, const QWidget& window) {
    return QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
}

// What a scroll area scrolls may be taller than its viewport; nothing else outgrows its parent.
bool ScrolledContent(const QWidget* widget) {
    // Qt puts the content inside the viewport and the viewport inside the scroll area, so the area
    // is the grandparent. The comparison with viewport() leaves out what sits in the area's other
    // children, such as its scroll bars.
    const QWidget* parent = widget->parentWidget();
    return parent && qobject_cast<const QScrollArea*>(parent->parentWidget()) &&
           static_cast<const QScrollArea*>(parent->parentWidget())->viewport() == parent;
}

// A widget on which the property was never set gives an invalid value, which reads as false.
bool IsOverlay(const QWidget* widget) {
    return widget->property("sceneOverlay").toBool();
}

// Gathers a window's failures in one go: the checks use EXPECT, so a widget that doesn't fit is
// reported and the walk goes on to the next. It keeps only a reference, so the window must outlive
// it.
class Walk {
public:
    explicit Walk(const QWidget& window) : window(window) {}

    void Check(const std::string& where) {
        for (const QWidget* widget : window.findChildren<QWidget*>()) {
            // Layouts pass over hidden widgets, so their geometry says nothing; a widget that is a
            // window of its own has its position on the screen, not in a parent.
            if (!widget->isVisibleTo(&window) || widget->isWindow()) {
                continue;
            }
            std::string what = where + ": " + Named(widget);
            InsideTheWindow(widget, what);
            InsideItsParent(widget, what);
            TextFits(widget, what);
            NoSidewaysScrolling(widget, what);
        }
        for (const QWidget* parent : window.findChildren<QWidget*>()) {
            if (parent->isVisibleTo(&window)) {
                NoOverlaps(parent, where);
            }
        }
    }

private:
    void InsideTheWindow(const QWidget* widget, const std::string& what) const {
        QRect place = InWindow(widget, window);
        EXPECT_GE(place.left(), 0) << what;
        // QRect::right() is the last column inside the rectangle, hence the - 1: a widget 360 wide
        // at x = 0 ends at 359, the last column of a window 360 wide. The bottom isn't checked,
        // since scrolled content may reach below the window.
        EXPECT_LE(place.right(), window.width() - 1) << what << " runs past the window's right edge";
    }

    void InsideItsParent(const QWidget* widget, const std::string& what) const {
        const QWidget* parent = widget->parentWidget();
        if (!parent || parent == &window) {
            return;
        }
        QRect box = widget->geometry();
        EXPECT_GE(box.left(), 0) << what;
        EXPECT_LE(box.right(), parent->width() - 1) << what << " is wider than " << Named(parent);
        // Content scrolled down by 50 has its top at -50, so for it only the sides count.
        if (!ScrolledContent(widget)) {
            EXPECT_GE(box.top(), 0) << what;
            EXPECT_LE(box.bottom(), parent->height() - 1)
                << what << " is cut at the bottom of " << Named(parent);
        }
    }

    static void TextFits(const QWidget* widget, const std::string& what) {
        if (auto* label = dynamic_cast<const TextLabel*>(widget)) {
            LabelFits(*label, what);
        } else if (auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            QSize needs = button->minimumSizeHint();
            EXPECT_GE(button->width(), needs.width())
                << what << " cuts its caption " << button->text().toStdString();
            EXPECT_GE(button->height(), needs.height()) << what;
        } else if (auto* field = qobject_cast<const QLineEdit*>(widget)) {
            QStyleOptionFrame option;
            option.initFrom(field);
            // The style gives the part of the field that text may use, which can be narrower than
            // the widget.
            QRect inside = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
            int needs = field->fontMetrics().horizontalAdvance(field->placeholderText());
            EXPECT_LE(needs, inside.width())
                << what << " cuts its hint " << field->placeholderText().toStdString();
        } else if (auto* icon = dynamic_cast<const IconView*>(widget)) {
            // Equality refuses a stretched icon too.
            EXPECT_EQ(icon->size(), icon->sizeHint()) << what << " is squeezed";
        }
    }

    // Every line shown in full; a word never wider than its box; and a short text of one line that
    // the window could show on one line is not broken (an item's name).
    static void LabelFits(const TextLabel& label, const std::string& what) {
        QString text = label.PlainText();
        if (text.isEmpty()) {
            return;
        }
        std::string shown = what + " \"" + text.left(40).toStdString() + "\"";
        EXPECT_GE(label.height(), label.heightForWidth(label.width())) << shown << " is cut off";
        // The ideal width is that of the widest line as laid out, so a word that can't be broken
        // shows up here. It can be a fraction, hence the pixel of tolerance: at a width of 100,
        // 100.6 passes and 101.5 fails.
        EXPECT_LE(label.Document().idealWidth(), label.width() + 1.0) << shown << " runs out of its box";
        bool oneLine = !text.contains(QChar::LineSeparator) && !text.contains(QChar::ParagraphSeparator) &&
                       !text.contains('\n');
        // A label 150 wide whose size hint is 120 must keep to one line; at a width of 100 it may
        // wrap.
        if (oneLine && label.sizeHint().width() <= label.width()) {
            EXPECT_EQ(label.Document().lineCount(), 1) << shown << " breaks though it fits";
        }
    }

    static void NoSidewaysScrolling(const QWidget* widget, const std::string& what) {
        if (auto* bar = qobject_cast<const QScrollBar*>(widget);
            bar && bar->orientation() == Qt::Horizontal) {
            // A scroll area sets the maximum to how far the content outgrows the viewport, so 0
            // means there is nothing to scroll.
            EXPECT_EQ(bar->maximum(), 0) << what << ": a sideways scroll bar";
        }
    }

    // The children a layout places side by side never cover each other; an overlay covers its
    // parent on purpose.
    static void NoOverlaps(const QWidget* parent, const std::string& where) {
        std::vector<const QWidget*> shown;
        for (QObject* child : parent->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (widget && widget->isVisible() && !widget->isWindow() && !IsOverlay(widget)) {
                shown.push_back(widget);
            }
        }
        for (size_t i = 0; i < shown.size(); ++i) {
            // Starting at i + 1 takes each pair once. Siblings' geometries share their parent's
            // coordinates, so they can be intersected as they are.
            for (size_t j = i + 1; j < shown.size(); ++j) {
                QRect common = shown[i]->geometry().intersected(shown[j]->geometry());
                // Widgets that don't meet intersect in an empty rectangle, and a shared edge of
                // one pixel is let through. Columns 0 to 100 and 100 to 149 have one in common and
                // pass; if the second began at 99 there would be two, a failure once the widgets
                // also share more than one row.
                EXPECT_TRUE(common.width() <= 1 || common.height() <= 1)
                    << where << ": " << Named(shown[i]) << " and " << Named(shown[j]) << " overlap in "
                    << Named(parent);
            }
        }
    }

    const QWidget& window;
};

struct Case {
    QSize size;
    bool lateGame;
};

// GoogleTest takes only letters, digits and underscores in a name: 360 by 640 late in the game
// becomes 360x640_LateGame.
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return std::to_string(info.param.size.width()) + "x" + std::to_string(info.param.size.height()) +
           (info.param.lateGame ? "_LateGame" : "_Fresh");
}

class EveryScreen : public testing::TestWithParam<Case> {
protected:
    EveryScreen() : game(GetParam().size) {
        if (GetParam().lateGame) {
            game.LateGame();
        }
    }
    std::string Where(const std::string& screen) const { return CaseName({GetParam(), 0}) + " " + screen; }

    GameScreens game;
};

TEST_P(EveryScreen, FitsTheWindow) {
    for (int tab = 0; tab < 5; ++tab) {
        // The walk passes over what is hidden, so each tab is opened before it is walked.
        game.OpenTab(tab);
        Walk(game.window).Check(Where("tab " + std::to_string(tab)));
    }
}

INSTANTIATE_TEST_SUITE_P(ThreeSizes, EveryScreen,
                         testing::Values(Case{{360, 640}, false}, Case{{540, 960}, false},
                                         Case{{1200, 1000}, false}, Case{{360, 640}, true},
                                         Case{{540, 960}, true}, Case{{1200, 1000}, true}),
                         CaseName);

std::string SizeName(const testing::TestParamInfo<QSize>& info) {
    return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
}

// The detail of an item far into the game, its numbers long, over the equipment screen.
class ItemDetailScreen : public testing::TestWithParam<QSize> {};

TEST_P(ItemDetailScreen, FitsTheWindow) {
    GameScreens game(GetParam());
    game.LateGame();
    game.OpenDetail();
    // The walk can't tell which screen it is on and could pass with the panel closed, so the test
    // first makes sure it is open.
    ASSERT_TRUE(EquipmentUI::Instance->itemDetail->itemDetailPanel->ActiveInHierarchy());
    Walk(game.window).Check(SizeName({GetParam(), 0}) + " item detail");
}

INSTANTIATE_TEST_SUITE_P(ThreeSizes, ItemDetailScreen,
                         testing::Values(QSize(360, 640), QSize(540, 960), QSize(1200, 1000)), SizeName);

class TitleScreen : public testing::TestWithParam<QSize> {};

TEST_P(TitleScreen, FitsTheWindow) {
    GameScreens game(GetParam(), false);
    ASSERT_TRUE(game.scene.FindObject("LoginPanel")->ActiveInHierarchy());
    Walk(game.window).Check(SizeName({GetParam(), 0}) + " title screen");
}

INSTANTIATE_TEST_SUITE_P(ThreeSizes, TitleScreen,
                         testing::Values(QSize(360, 640), QSize(540, 960), QSize(1200, 1000)), SizeName);

// On a phone screen the whole status stands above the log, which keeps at least half the height:
// both columns, the drop chances, the bonuses and the speed, with no scrolling, also late in the game.
class PhoneBattle : public testing::TestWithParam<bool> {};

TEST_P(PhoneBattle, ShowsTheWholeStatusAboveHalfAWindowOfLog) {
    GameScreens game(QSize(540, 960));
    if (GetParam()) {
        game.LateGame();
    }
    game.OpenTab(0);
    QWidget& window = game.window;
    auto* log = window.findChild<QWidget*>("uiText_BattleLog");
    // Climbs to the nearest scroll area around the log. If either the log or the area is missing,
    // this ends in null, which the assertion catches.
    QWidget* logArea = log;
    while (logArea && !qobject_cast<QScrollArea*>(logArea)) {
        logArea = logArea->parentWidget();
    }
    ASSERT_NE(logArea, nullptr);
    EXPECT_GE(logArea->height(), window.height() / 2);
    QRect logPlace = InWindow(logArea, window);
    for (const char* name :
         {"uiText_PlayerLevel", "uiText_palayerstar", "uiText_MonsterLevel", "uiText_AvailableStatPoints",
          "uiText_zbglText", "uiText_dqzjText", "m_MinuteTxt", "decreaseAttackSpeedButton", "uiText_gjsd",
          "increaseAttackSpeedButton"}) {
        auto* widget = window.findChild<QWidget*>(name);
        ASSERT_NE(widget, nullptr) << name;
        QRect place = InWindow(widget, window);
        // bottom() is the widget's last row, so the widget may end right above the log's first row
        // but not share it.
        EXPECT_LT(place.bottom(), logPlace.top()) << name << " is not above the log";
        QWidget* area = widget->parentWidget();
        while (area && !qobject_cast<QScrollArea*>(area)) {
            area = area->parentWidget();
        }
        ASSERT_NE(area, nullptr) << name;
        auto* scrolling = static_cast<QScrollArea*>(area);
        // A widget whose nearest scroll area is the one directly under the window has no inner
        // area to test, so only its place above the log counts.
        if (scrolling == window.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly)) {
            continue;
        }
        EXPECT_EQ(scrolling->verticalScrollBar()->maximum(), 0) << name << " needs a scroll to be seen";
        // contains() needs all four edges inside, so a widget cut at the side fails even when
        // nothing scrolls up or down.
        EXPECT_TRUE(InWindow(scrolling->viewport(), window).contains(place)) << name << " is not all in view";
    }
}

INSTANTIATE_TEST_SUITE_P(FreshAndLate, PhoneBattle, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "LateGame" : "Fresh");
                         });

}  // namespace
