/*
 * Builds small scenes through ViewFixture and checks the Qt widgets that mirror them. A test
 * changes components of the scene, calls Frame() so that the changes show, then looks widgets up
 * by the name of their object and compares text, visibility, position or pixels. Widgets are
 * looked up again after a frame, as one may have been replaced or removed. Two further fixtures
 * prepare a health bar with its caption and a scrolling battle log, whose tests are about keeping
 * a place while texts change.
 */
#include "app/view/SceneView.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ViewFixture.h"
#include "app/view/IconView.h"
#include "app/view/Theme.h"
#include "core/Button.h"
#include "core/Image.h"
#include "core/InputField.h"
#include "core/Layout.h"
#include "core/ProgressBar.h"
#include "core/Text.h"
#include "core/Toggle.h"
#include "support/CaseName.h"

namespace {

using SceneViewMirror = ViewFixture;

TEST_F(SceneViewMirror, EachWidgetHasAControlNamedAfterItsObject) {
    Add<Text>("uiText_Title").SetText("战斗开始！");
    Add<Button>("Btn_Save").SetLabel("存&取");
    Toggle& toggle = Add<Toggle>("autoToggle");
    toggle.SetLabel("自动分解");
    toggle.SetIsOnWithoutNotify(true);
    InputField& field = Add<InputField>("InputField_CDK");
    field.SetTextWithoutNotify("ABC");
    field.SetPlaceholder("请输入礼包码");
    Add<Image>("icon").SetSprite("helmet");
    Add<ProgressBar>("playerHealthBar").SetValue(0.25f);
    Frame();

    // The ASSERT checks end the test before a missing widget would be dereferenced in the line
    // after.
    ASSERT_NE(Find<TextLabel>("uiText_Title"), nullptr);
    EXPECT_EQ(Shown(Find<TextLabel>("uiText_Title")), "战斗开始！");
    ASSERT_NE(Find<QPushButton>("Btn_Save"), nullptr);
    EXPECT_EQ(Find<QPushButton>("Btn_Save")->text(), "存&&取");  // '&' shown, not a shortcut
    ASSERT_NE(Find<QCheckBox>("autoToggle"), nullptr);
    EXPECT_TRUE(Find<QCheckBox>("autoToggle")->isChecked());
    EXPECT_EQ(Find<QCheckBox>("autoToggle")->text(), "自动分解");
    ASSERT_NE(Find<QLineEdit>("InputField_CDK"), nullptr);
    EXPECT_EQ(Find<QLineEdit>("InputField_CDK")->text(), "ABC");
    EXPECT_EQ(Find<QLineEdit>("InputField_CDK")->placeholderText(), "请输入礼包码");
    ASSERT_NE(Find<IconView>("icon"), nullptr);
    EXPECT_EQ(Find<IconView>("icon")->Sprite(), "helmet");
    ASSERT_NE(Find<QProgressBar>("playerHealthBar"), nullptr);
    // The control counts in thousandths of the scene's value: 0.25 becomes 250, and a full bar is
    // 1000.
    EXPECT_EQ(Find<QProgressBar>("playerHealthBar")->value(), 250);
}

TEST_F(SceneViewMirror, ChangesShowAfterTheNextFrame) {
    Text& text = Add<Text>("uiText_Gold");
    Toggle& toggle = Add<Toggle>("autoToggle");
    InputField& field = Add<InputField>("InputField_CDK");
    Image& image = Add<Image>("icon");
    ProgressBar& bar = Add<ProgressBar>("monsterHealthBar");
    // This frame makes the widgets, so what follows tests updating existing ones and not their
    // creation.
    Frame();

    text.SetText("金币：100");
    toggle.SetIsOnWithoutNotify(true);
    field.SetTextWithoutNotify("VIP888");
    image.SetShown(false);
    bar.SetValue(1.0f);
    Frame();

    EXPECT_EQ(Shown(Find<TextLabel>("uiText_Gold")), "金币：100");
    EXPECT_TRUE(Find<QCheckBox>("autoToggle")->isChecked());
    EXPECT_EQ(Find<QLineEdit>("InputField_CDK")->text(), "VIP888");
    // SetShown(false) hides the image while its object stays active, a different path from
    // SetActive(false).
    EXPECT_FALSE(Find<QWidget>("icon")->isVisible());
    EXPECT_EQ(Find<QProgressBar>("monsterHealthBar")->value(), 1000);
}

TEST_F(SceneViewMirror, ATextThatGrowsGetsTheRoomItNeeds) {
    SceneObject& screen = scene.CreateObject("game");
    Text& log = Add<Text>("uiText_BattleLog", &screen);
    log.SetText("战斗开始！");
    Add<Text>("below", &screen).SetText("下");
    Frame();
    // Measured while the log holds a single line, as the unit for the check below.
    int oneLine = Place(Find<TextLabel>("uiText_BattleLog")).height();
    std::string longLine;
    for (int i = 0; i < 60; ++i) {
        longLine += "造成了 100 点伤害 ";
    }
    log.SetText("一\n二\n三\n四\n" + longLine);  // four lines, then one that wraps
    Frame();
    // Four short lines and one that wraps onto at least two rows make six or more. A height beyond
    // five rows therefore shows that wrapped rows are counted, not just line breaks.
    EXPECT_GT(Place(Find<TextLabel>("uiText_BattleLog")).height(), 5 * oneLine);
    EXPECT_GE(Place(Find<TextLabel>("below")).top(), Place(Find<TextLabel>("uiText_BattleLog")).bottom());
}

TEST_F(SceneViewMirror, ObjectsMadeLaterAppearAndDestroyedOnesLeave) {
    SceneObject& list = scene.CreateObject("inventoryList");
    Frame();
    // The function fills in the new object when the prefab is instantiated, and the prefab's name
    // becomes the name under which the widget is found.
    Prefab row{"itemRow", [](SceneObject& made) { made.AddComponent<Text>().SetText("破旧的头盔"); }};
    SceneObject& made = scene.Instantiate(row, &list);
    Frame();
    ASSERT_NE(Find<TextLabel>("itemRow"), nullptr);
    EXPECT_TRUE(Find<TextLabel>("itemRow")->isVisible());
    EXPECT_EQ(Shown(Find<TextLabel>("itemRow")), "破旧的头盔");

    scene.Destroy(made);
    Frame();
    EXPECT_EQ(Find<TextLabel>("itemRow"), nullptr);
}

// The inventory refreshes by destroying rows and making new ones: a new row may land where a
// freed one was and must still show its own text.
TEST_F(SceneViewMirror, ANewObjectOnAFreedAddressShowsItsOwnText) {
    SceneObject& list = scene.CreateObject("inventoryList");
    auto rowWith = [](std::string name) {
        // The name is captured by value because the function inside the prefab runs after rowWith
        // has returned.
        return Prefab{"itemRow", [name](SceneObject& made) { made.AddComponent<Text>().SetText(name); }};
    };
    SceneObject* row = &scene.Instantiate(rowWith("item 0"), &list);
    Frame();
    // Whether a freed address is used again is up to the allocator, so the exchange is repeated to
    // make such a reuse likely.
    for (int i = 1; i <= 20; ++i) {
        scene.Destroy(*row);
        scene.Tick(1.0f / 60);  // frees the row
        row = &scene.Instantiate(rowWith("item " + std::to_string(i)), &list);
        Frame();
        // With a single child left in the list, the row found by name below can't be an old one
        // that lingered.
        ASSERT_EQ(list.Children().size(), 1u);
        EXPECT_EQ(Shown(Find<TextLabel>("itemRow")), "item " + std::to_string(i));
    }
}

// Signing out builds the whole scene again within one frame: its objects and their widgets are made
// where the old ones were, a text where a button of the same size was. Each is drawn as what it is now,
// and nothing of the old scene is drawn again.
TEST_F(SceneViewMirror, ASceneBuiltAgainIsDrawnAsWhatItHoldsNow) {
    constexpr int ITEMS = 12;
    int builds = 0;
    // Runs at every load of scene 0. The counter goes up after the objects are made, so the first
    // build has captions with 0 and the build of round n has captions with n.
    scene.AddScene(0, [&builds](Scene& built) {
        SceneObject& panel = built.CreateObject("panel");
        for (int i = 0; i < ITEMS; ++i) {
            SceneObject& item = built.CreateObject("item" + std::to_string(i), &panel);
            std::string caption = "第" + std::to_string(builds) + "次";
            // Every item changes its kind from one build to the next: item 0 is a text in build 0,
            // a button in build 1 and a text again in build 2.
            if ((i + builds) % 2 == 0) {
                item.AddComponent<Text>().SetText(caption);
            } else {
                item.AddComponent<Button>().SetLabel(caption);
            }
        }
        ++builds;
    });
    scene.LoadSceneNow(0);
    Frame();
    for (int round = 1; round <= 20; ++round) {
        scene.LoadScene(0);
        // One frame has to cover both the teardown of the old scene and the drawing of the new
        // one.
        Frame();
        std::string caption = "第" + std::to_string(round) + "次";
        for (int i = 0; i < ITEMS; ++i) {
            QString name = QString::fromStdString("item" + std::to_string(i));
            // Collects every widget of that name instead of the first, so that a leftover from the
            // previous build is noticed as a second match.
            QList<QWidget*> controls = root.findChildren<QWidget*>(name);
            ASSERT_EQ(controls.size(), 1) << "round " << round << ", item " << i;
            // The same parity rule as in the builder. The casts then check the widget's type,
            // since a reused button with the right caption would still be wrong.
            if ((i + round) % 2 == 0) {
                auto* label = dynamic_cast<TextLabel*>(controls.front());
                ASSERT_NE(label, nullptr) << "round " << round << ", item " << i;
                EXPECT_EQ(Shown(label), caption);
            } else {
                auto* button = dynamic_cast<QPushButton*>(controls.front());
                ASSERT_NE(button, nullptr) << "round " << round << ", item " << i;
                EXPECT_EQ(button->text().toStdString(), caption);
            }
        }
    }
}

TEST_F(SceneViewMirror, InactiveObjectsAndTheirChildrenAreHidden) {
    SceneObject& panel = scene.CreateObject("EquipmentPanel");
    Add<Text>("totalStatsText", &panel).SetText("攻击：10");
    SceneObject& hint = scene.CreateObject("hint");
    hint.AddComponent<Text>().SetText("提示");
    Frame();
    EXPECT_TRUE(Find<TextLabel>("totalStatsText")->isVisible());

    // Two ways to be hidden: totalStatsText through its inactive parent, hint through its own
    // state.
    panel.SetActive(false);
    hint.SetActive(false);
    Frame();
    EXPECT_FALSE(Find<TextLabel>("totalStatsText")->isVisible());
    EXPECT_FALSE(Find<TextLabel>("hint")->isVisible());

    // Showing the panel again brings back its child, whose own state never changed, but leaves
    // hint hidden.
    panel.SetActive(true);
    Frame();
    EXPECT_TRUE(Find<TextLabel>("totalStatsText")->isVisible());
    EXPECT_FALSE(Find<TextLabel>("hint")->isVisible());
}

// A modal overlay (the welcome back) is all of its parent there is while it shows: the rest is
// hidden, so neither a click nor Tab reaches it, and what changes there meanwhile is drawn once it
// shows again. Its framed box keeps to a reading width in the middle of the room.
TEST_F(SceneViewMirror, AModalOverlayHidesWhatItCoversUntilItCloses) {
    SceneObject& screen = scene.CreateObject("game");
    screen.AddComponent<Layout>(Layout::Kind::Vertical);
    Text& status = Add<Text>("uiText_PlayerLevel", &screen);
    status.SetText("等级: 1");
    Add<Button>("buttons[1]", &screen).SetLabel("装备");
    SceneObject& panel = scene.CreateObject("awayPanel", &screen);
    Layout& over = panel.AddComponent<Layout>(Layout::Kind::Overlay);
    over.modal = true;
    over.centred = true;
    SceneObject& box = scene.CreateObject("awayBox", &panel);
    box.AddComponent<Layout>(Layout::Kind::Vertical).framed = true;
    Add<Button>("awayCloseButton", &box).SetLabel("确定");
    Frame();
    EXPECT_FALSE(Find<TextLabel>("uiText_PlayerLevel")->isVisible());
    EXPECT_FALSE(Find<QPushButton>("buttons[1]")->isVisible()) << "out of reach of a click and of Tab";
    QWidget* frame = Find<QPushButton>("awayCloseButton");
    // The box is found by climbing from the button inside it to the nearest widget marked with the
    // "sceneBox" property. On a widget without the property toBool() gives false, so the climb
    // goes on; past the topmost widget it ends with null.
    while (frame && !frame->property("sceneBox").toBool()) {
        frame = frame->parentWidget();
    }
    ASSERT_NE(frame, nullptr) << "the box is framed";
    EXPECT_LE(frame->width(), 440);
    // Two pixels of tolerance, as centres of whole-pixel rectangles are rounded.
    EXPECT_NEAR(Place(frame).center().x(), root.width() / 2, 2) << "in the middle";

    status.SetText("等级: 9");
    // This frame passes while the label is still covered, so the new level arrives at a hidden
    // label. Closing the panel afterwards must show 9 and not the 1 from before.
    Frame();
    panel.SetActive(false);
    Frame();
    EXPECT_TRUE(Find<QPushButton>("buttons[1]")->isVisible());
    EXPECT_EQ(Shown(Find<TextLabel>("uiText_PlayerLevel")), "等级: 9");
}

// A persistent object leaves its parent; when the parent goes, the object must stay on screen.
TEST_F(SceneViewMirror, AnObjectThatOutlivesItsParentStaysShown) {
    SceneObject& parent = scene.CreateObject("loginRoot");
    SceneObject& saver = scene.CreateObject("AutoSave", &parent);
    saver.AddComponent<Text>().SetText("已保存");
    Frame();
    // Has to come before the parent is destroyed: as its child, the object would go with it.
    scene.DontDestroyOnLoad(saver);
    scene.Destroy(parent);
    Frame();
    ASSERT_NE(Find<TextLabel>("AutoSave"), nullptr);
    EXPECT_TRUE(Find<TextLabel>("AutoSave")->isVisible());
    EXPECT_EQ(Shown(Find<TextLabel>("AutoSave")), "已保存");
}

// Distinct positions along one axis, numbered from 0 in order.
std::vector<int> Ranks(const std::vector<int>& positions) {
    // Turns pixels into order, so that the cases need no knowledge of fonts or margins. The
    // positions 40, 10, 40, 25 have the distinct values 10, 25, 40 and give the ranks 2, 0, 2, 1.
    std::set<int> distinct(positions.begin(), positions.end());
    std::vector<int> ranks;
    for (int p : positions) {
        ranks.push_back(static_cast<int>(std::distance(distinct.begin(), distinct.find(p))));
    }
    return ranks;
}

struct ArrangementCase {
    const char* what;
    Layout::Kind kind;
    int columns;
    // The expected ranks of a, b, c and d: rows from their y, columnsOf from their x. In a grid of
    // two columns, c starts the second row, so it has row 1 and column 0.
    std::vector<int> rows, columnsOf;
};

// ViewFixture is already a GoogleTest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in testing::Test a second time.
class SceneViewArrangement : public ViewFixture, public testing::WithParamInterface<ArrangementCase> {};

TEST_P(SceneViewArrangement, ChildrenFollowTheParentsHint) {
    const ArrangementCase& c = GetParam();
    SceneObject& parent = scene.CreateObject("group");
    parent.AddComponent<Layout>(c.kind, c.columns);
    const char* names[] = {"a", "b", "c", "d"};
    for (const char* name : names) {
        Add<Text>(name, &parent).SetText(name);
    }
    Frame();
    std::vector<int> xs, ys;
    for (const char* name : names) {
        QRect place = Place(Find<TextLabel>(name));
        xs.push_back(place.x());
        ys.push_back(place.y());
    }
    EXPECT_EQ(Ranks(ys), c.rows) << c.what;
    EXPECT_EQ(Ranks(xs), c.columnsOf) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Hints, SceneViewArrangement,
    testing::Values(ArrangementCase{"column", Layout::Kind::Vertical, 1, {0, 1, 2, 3}, {0, 0, 0, 0}},
                    ArrangementCase{"row", Layout::Kind::Horizontal, 1, {0, 0, 0, 0}, {0, 1, 2, 3}},
                    ArrangementCase{"grid", Layout::Kind::Grid, 2, {0, 0, 1, 1}, {0, 1, 0, 1}},
                    ArrangementCase{"scrolling column", Layout::Kind::Scroll, 1, {0, 1, 2, 3}, {0, 0, 0, 0}}),
    NameFromWhat());

TEST_F(SceneViewMirror, AScrollingObjectScrollsItsOwnChildren) {
    SceneObject& log = scene.CreateObject("BattleLogScroll");
    log.AddComponent<Layout>(Layout::Kind::Scroll);
    std::string lines;
    for (int i = 0; i < 200; ++i) {
        lines += "第" + std::to_string(i) + "行\n";
    }
    Add<Text>("uiText_BattleLog", &log).SetText(lines);
    Frame();
    QScrollArea* area = ScrollAreaOf(Find<TextLabel>("uiText_BattleLog"));
    ASSERT_NE(area, nullptr);
    // The maximum is 0 as long as the content fits, so a positive one shows that the 200 lines
    // overflow the area instead of stretching it.
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
}

TEST_F(SceneViewMirror, AStretchedObjectTakesTheRoomLeft) {
    SceneObject& screen = scene.CreateObject("game");
    screen.AddComponent<Layout>(Layout::Kind::Vertical);
    Add<Text>("header", &screen).SetText("标题");
    SceneObject& log = scene.CreateObject("log", &screen);
    log.AddComponent<Layout>(Layout::Kind::Scroll).stretch = 1;
    Add<Text>("uiText_BattleLog", &log).SetText("战斗开始！");
    Frame();
    QScrollArea* area = ScrollAreaOf(Find<TextLabel>("uiText_BattleLog"));
    ASSERT_NE(area, nullptr);
    // The log holds one short line, yet its area must reach to within 40 pixels of the window's
    // bottom: the height comes from stretch, not from the content.
    EXPECT_GT(Place(area).bottom(), root.height() - 40);
    // The header has no stretch and must not share in the spare height.
    EXPECT_LT(Place(Find<TextLabel>("header")).height(), 60);
}

// Texts beside buttons sit on the buttons' middle; texts side by side start at one top.
TEST_F(SceneViewMirror, RowsCentreOnTheirButtonsAndTextsAlignAtTheTop) {
    SceneObject& speed = scene.CreateObject("AttackSpeedRow");
    speed.AddComponent<Layout>(Layout::Kind::Horizontal);
    Add<Button>("decrease", &speed).SetLabel("降低攻速");
    Add<Text>("uiText_gjsd", &speed).SetText("攻击速度: X1");
    SceneObject& chances = scene.CreateObject("DropChanceRow");
    chances.AddComponent<Layout>(Layout::Kind::Horizontal);
    // Three lines beside one: if this row were centred like the one with the button, the shorter
    // text would start lower than the longer one.
    Add<Text>("left", &chances).SetText("一\n二\n三");
    Add<Text>("right", &chances).SetText("一");
    Frame();
    EXPECT_NEAR(Place(Find<TextLabel>("uiText_gjsd")).center().y(),
                Place(Find<QPushButton>("decrease")).center().y(), 1);
    EXPECT_EQ(Place(Find<TextLabel>("left")).top(), Place(Find<TextLabel>("right")).top());
}

TEST_F(SceneViewMirror, ObjectsWithNothingToShowTakeNoRoom) {
    SceneObject& screen = scene.CreateObject("game");
    Add<Text>("above", &screen).SetText("上");
    SceneObject& logic = scene.CreateObject("BattleSystemHost", &screen);
    scene.CreateObject("child", &logic);
    Add<Text>("below", &screen).SetText("中");
    Add<Text>("after", &screen).SetText("下");
    Frame();
    // The free space between two labels. The host and its child lie between "above" and "below"
    // but not between "below" and "after", so equal gaps mean that an empty object adds neither
    // height nor an extra spacing.
    auto gap = [&](const char* upper, const char* lower) {
        return Place(Find<TextLabel>(lower)).top() - Place(Find<TextLabel>(upper)).bottom();
    };
    EXPECT_EQ(gap("above", "below"), gap("below", "after"));
}

// A bar followed by its caption goes under the line of the text above that states the caption's
// value, with the caption inside it; the lines after that one follow below the bar.
class BarUnderItsLine : public ViewFixture {
protected:
    // The order of creation is the order in the panel, and the tests depend on it: the text, then
    // the bar, then its caption right after it. The caption's " 50/100" occurs in the second line
    // of the text, which is the line the bar has to go under.
    BarUnderItsLine() {
        SceneObject& panel = scene.CreateObject("PlayerPanel");
        panel.AddComponent<Layout>(Layout::Kind::Vertical);
        status = &Add<Text>("status", &panel);
        status->SetText("    人物属性: \n    生命：50/100\n    攻击：3");
        bar = &Add<ProgressBar>("healthBar", &panel);
        bar->SetValue(0.5f);
        caption = &Add<Text>("caption", &panel);
        caption->SetText(" 50/100");
        Add<Text>("after", &panel).SetText("可分配属性点：0");
        Frame();
    }

    // Converts a position in the window to a height within the status label and gives the line of
    // text there. Only the top edge of the rectangle counts, so callers shift it to look just
    // above or below the bar.
    QString LineAt(QRect place) {
        return Find<TextLabel>("status")->LineAt(place.y() - Place(Find<TextLabel>("status")).y());
    }
    QRect Bar() { return Place(Find<QProgressBar>("healthBar")); }

    Text* status;
    ProgressBar* bar;
    Text* caption;
};

TEST_F(BarUnderItsLine, TheBarSitsUnderTheLineWithItsValueAndTheCaptionInsideIt) {
    // Four pixels above the bar's top edge is still within the line of its value.
    EXPECT_EQ(LineAt(Bar().translated(0, -4)), "    生命：50/100");
    // Moving by the bar's height plus 6 lands a little below its bottom edge, in the line that had
    // to make room for it.
    EXPECT_EQ(LineAt(Bar().translated(0, Bar().height() + 6)), "    攻击：3");
    EXPECT_TRUE(Bar().contains(Place(Find<TextLabel>("caption"))));
    EXPECT_GT(Place(Find<TextLabel>("after")).top(), Bar().bottom());
}

TEST_F(BarUnderItsLine, TheBarFollowsItsLineAndStaysWhileTheTextsDisagree) {
    // The new line for the level pushes the value from the second line to the third, so the bar
    // has to move down with it.
    status->SetText("    人物属性: \n    等级：2\n    生命：80/100\n    攻击：3");
    caption->SetText(" 80/100");
    Frame();
    EXPECT_EQ(LineAt(Bar().translated(0, -4)), "    生命：80/100");
    caption->SetText(" 79/100");  // the text is written again only later
    // No line states 79/100 now. The bar keeps the line it was last matched with, so it doesn't
    // jump away for the frames in which the two texts differ.
    Frame();
    EXPECT_EQ(LineAt(Bar().translated(0, -4)), "    生命：80/100");
}

TEST_F(BarUnderItsLine, AHiddenBarLeavesNoGap) {
    int withBar = Place(Find<TextLabel>("status")).height();
    bar->GameObject().SetActive(false);
    Frame();
    // The room made in the label is the bar's height plus 4 pixels, and all of it goes when the
    // bar is hidden. Bar() is read here while the bar is hidden, which counts on its widget still
    // existing with its old size.
    EXPECT_EQ(Place(Find<TextLabel>("status")).height(), withBar - Bar().height() - 4);
    EXPECT_FALSE(Find<QProgressBar>("healthBar")->isVisible());
}

TEST_F(SceneViewMirror, ABarWithNoTextAboveKeepsItsPlaceWithItsCaptionInside) {
    SceneObject& panel = scene.CreateObject("MonsterPanel");
    Add<ProgressBar>("monsterHealthBar", &panel).SetValue(1.0f);
    Add<Text>("uiText_MonsterHealth", &panel).SetText(" 600/1000");
    Frame();
    QRect bar = Place(Find<QProgressBar>("monsterHealthBar"));
    EXPECT_TRUE(bar.contains(Place(Find<TextLabel>("uiText_MonsterHealth"))));
    // A caption drawn inside a bar takes the caption font size, here too where no text above
    // states its value.
    EXPECT_EQ(Find<TextLabel>("uiText_MonsterHealth")->font().pixelSize(), Theme::CAPTION_FONT_PX);
}

// The battle log as the game writes it: newest first, at most `kept` lines, each ending in a break.
class ScrollingLog : public ViewFixture {
protected:
    // Runs no frame. The first AddLines of a test does, so a test has to add lines before it uses
    // Bar() or Label().
    ScrollingLog() {
        SceneObject& area = scene.CreateObject("BattleLogScroll");
        area.AddComponent<Layout>(Layout::Kind::Scroll).stretch = 1;
        log = &Add<Text>("uiText_BattleLog", &area);
    }

    // Puts new lines at the front and drops the oldest from the back beyond `kept`, then sets the
    // whole text again, as one change however many lines were added. After 80 and then 10 more,
    // the lines run from number 89 down to 0.
    void AddLines(int count, size_t kept = 100) {
        for (int i = 0; i < count; ++i) {
            lines.insert(lines.begin(), "<color=red>第" + std::to_string(added++) + "行</color>");
            if (lines.size() > kept) {
                lines.pop_back();
            }
        }
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\n";
        }
        log->SetText(text);
        Frame();
    }

    // Looked up at every call, so no pointer to the scroll bar is held across a frame.
    QScrollBar* Bar() { return ScrollAreaOf(Label())->verticalScrollBar(); }
    TextLabel* Label() { return Find<TextLabel>("uiText_BattleLog"); }
    // The line at the top of the log's view.
    std::string FirstVisibleLine() { return Label()->LineAt(Bar()->value()).toStdString(); }

    Text* log;
    std::vector<std::string> lines;
    // Counts the lines ever added, not those still held, so a number is not used twice after old
    // lines have left. The tests recognise a line by it.
    int added = 0;
};

TEST_F(ScrollingLog, AtTheTopTheNewestLineIsInView) {
    AddLines(80);
    ASSERT_EQ(Bar()->value(), 0);
    AddLines(10);
    EXPECT_EQ(Bar()->value(), 0);
    // 80 and 10 lines are numbered 0 to 89, and the newest stands first. The line is compared
    // without its colour tags.
    EXPECT_EQ(FirstVisibleLine(), "第89行");
}

TEST_F(ScrollingLog, ScrolledBackTheLinesUnderTheReaderStay) {
    AddLines(80);
    // A scroll bar clamps what it is set to. The range must go well beyond 300, or the reader
    // would be at the end instead of in the middle.
    ASSERT_GT(Bar()->maximum(), 400);
    Bar()->setValue(300);
    Settle();
    std::string reading = FirstVisibleLine();
    int heightBefore = Label()->height();
    // 90 lines stay under the limit of 100, so nothing leaves at the bottom and the label's whole
    // growth lies above the reader. That is what makes the comparison of heights below exact.
    AddLines(10);
    EXPECT_EQ(FirstVisibleLine(), reading);
    // To the pixel: the view moved down by exactly the height of what arrived above.
    EXPECT_EQ(Bar()->value() - 300, Label()->height() - heightBefore);
}

// With the log full, each new line pushes the oldest out at the bottom; the reader's place holds.
TEST_F(ScrollingLog, AFullLogKeepsTheReadersPlaceAsOldLinesLeave) {
    AddLines(100);
    // From the middle, the ten lines that are pushed out at the bottom never include the one being
    // read.
    Bar()->setValue(Bar()->maximum() / 2);
    Settle();
    std::string reading = FirstVisibleLine();
    for (int i = 0; i < 10; ++i) {
        // Each step adds a line and drops one of the same height, so the label does not grow. The
        // reader's place can't be worked out from a change in height here; it has to follow the
        // text.
        AddLines(1);
        EXPECT_EQ(FirstVisibleLine(), reading) << "after " << i + 1 << " lines";
    }
}

TEST_F(ScrollingLog, AfterThePlayerScrollsTheirNewPlaceIsKept) {
    AddLines(80);
    Bar()->setValue(200);
    Settle();
    AddLines(3);
    // A second scroll after lines have arrived: the place to hold is now the one at 100, not the
    // one remembered from 200.
    Bar()->setValue(100);
    Settle();
    std::string reading = FirstVisibleLine();
    AddLines(3);
    EXPECT_EQ(FirstVisibleLine(), reading);
}

// What the window shows is drawn bit by bit: new lines move what was drawn and draw themselves,
// a changed line of a panel redraws its box. At every moment it must be what drawing the whole
// window afresh gives, whether the log is read at its top or scrolled back.
TEST_F(ScrollingLog, WhatTheWindowShowsAsLinesComeIsWhatAFreshDrawingShows) {
    Text& panel = Add<Text>("panel");
    auto shownOnScreen = [&] {
        Settle();
        // Takes the pixels the window has on the screen, the sum of all partial redraws so far.
        // Settle() comes first so that pending drawing is done before they are read.
        return QGuiApplication::primaryScreen()->grabWindow(root.winId()).toImage();
    };
    // grab() has the widgets paint themselves completely into a new image, which serves as the
    // reference.
    auto drawnAfresh = [&] { return root.grab().toImage(); };
    AddLines(100);
    // The first 15 steps run with the log at its top, the others scrolled back. The health value
    // changes at every step, and the gold line mostly switches between a short and a long number,
    // so remains of a longer line would show.
    for (int step = 0; step < 30; ++step) {
        if (step == 15) {
            Bar()->setValue(Bar()->maximum() / 3);  // the player scrolls back
        }
        // Lines as wide as the window, so that each change reaches across it.
        panel.SetText("等级: 1\n<color=red>生命：" + std::string(60, '.') + std::to_string(1000 - step * 37) +
                      "/1000</color>\n金币：" + std::string(60, '.') +
                      std::to_string(step % 4 == 0 ? step * 123456 : 7));
        AddLines(1 + step % 2);
        ASSERT_EQ(shownOnScreen(), drawnAfresh()) << "step " << step;
    }
}

// Lines that come and go at the ends are all that is laid out again; the log then draws exactly as
// the same text laid out afresh, wrapped lines, colours and all.
TEST_F(ScrollingLog, ALogChangedAtItsEndsDrawsAsTheSameTextLaidOutAfresh) {
    // Chosen to differ in layout: nested colours, a message that wraps, an empty one, one with a
    // break of its own and one whose markup stays text. One message may therefore fill several
    // rows or lines.
    const std::vector<std::string> messages = {
        "<color=red>玩家对怪物造成了 <color=#FFBA00FF>123.45</color> 点伤害</color>，怪物剩余生命: 900.00",
        "获得 <color=orange>1.00e4</color> 经验值和 <color=gold>2.50e3</color> 金币，一行长得要在日志的宽度里"
        "折两次才放得下的消息，再加几个字：战斗开始！战斗开始！战斗开始！",
        "",
        "两行\n的消息",
        "a</color>b & <b>",
    };
    // Runs on across calls, so the messages keep their cycle from one step to the next.
    size_t next = 0;
    auto addLines = [&](int count) {
        for (int i = 0; i < count; ++i) {
            lines.insert(lines.begin(), messages[next++ % messages.size()]);
            if (lines.size() > 100) {
                lines.pop_back();
            }
        }
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\n";
        }
        log->SetText(text);
        Frame();
    };
    addLines(100);
    for (int step = 0; step < 12; ++step) {
        // Far from both ends: a step adds and removes at most three messages, which does not reach
        // this block.
        QTextBlock middle = Label()->Document().findBlockByNumber(60);
        QString middleText = middle.text();
        // A block's revision changes when the block is edited or made anew. Text and revision are
        // copied now, because the document changes in addLines.
        int revision = middle.revision();
        addLines(1 + step % 3);
        bool kept = false;
        // The block's number shifts as lines come and go, so the whole document is searched. Both
        // values must match: the text alone repeats every five messages and would also be found in
        // a log laid out from scratch.
        for (QTextBlock block = Label()->Document().begin(); block.isValid(); block = block.next()) {
            kept = kept || (block.revision() == revision && block.text() == middleText);
        }
        EXPECT_TRUE(kept) << "step " << step << ": the lines in between were laid out anew";

        QImage drawn = Label()->grab().toImage();
        std::string text = log->GetText();
        log->SetText("另一段文字");
        // Without this frame the label would never receive the other text, and setting the old one
        // back would be no change at all. With it, nothing of the old layout can be kept and the
        // log is laid out in full.
        Frame();
        log->SetText(text);
        Frame();
        // Compares pixels, so a difference in wrapping, colour or spacing between the two ways of
        // laying out fails the step.
        EXPECT_EQ(Label()->grab().toImage(), drawn) << "step " << step;
    }
}

}  // namespace
