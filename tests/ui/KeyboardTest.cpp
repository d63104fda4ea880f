// The game played from the keyboard: Tab through each screen's controls in the order they read,
// Enter in the gift-code field, Ctrl+1 to Ctrl+5 for the tabs and Esc for the item detail.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "GameScreens.h"
#include "app/view/GameKeys.h"
#include "core/InputField.h"
#include "core/Log.h"

namespace {

// Keys are sent to the widgets as a player would press them, while the outcome is mostly read from
// the scene or the log. The game member is fully built by the time the constructor's body installs
// the keys on its window.
class Keyboard : public testing::Test {
protected:
    Keyboard() { GameKeys::Install(game.window, game.scene); }

    // Asks the scene rather than the widget: the object counts as shown only if its parents are
    // active too.
    bool Shown(const char* name) const { return game.scene.FindObject(name)->ActiveInHierarchy(); }
    QWidget* Control(const char* name) const { return game.window.findChild<QWidget*>(name); }

    // The names of the controls Tab reaches from the first tab's button, once round.
    std::vector<std::string> TabRound() {
        QWidget* start = Control("buttons[0]");
        // The list starts with this button, and the round ends when focus comes back to it, so it
        // is not listed a second time.
        start->setFocus(Qt::TabFocusReason);
        std::vector<std::string> reached{start->objectName().toStdString()};
        // The limit ends the loop if focus gets caught somewhere and never returns to the start.
        for (int i = 0; i < 400; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            if (now == start) {
                break;
            }
            reached.push_back(now ? now->objectName().toStdString() : "(nothing)");
        }
        return reached;
    }
    static bool InOrder(const std::vector<std::string>& reached, const std::vector<std::string>& names) {
        // Other controls may lie between the names asked for: {a, c} is in order in a, b, c, while
        // {c, a} is not, because each search starts where the last one matched.
        auto at = reached.begin();
        for (const std::string& name : names) {
            at = std::find(at, reached.end(), name);
            if (at == reached.end()) {
                return false;
            }
        }
        return true;
    }

    GameScreens game{QSize(540, 960)};
};

TEST_F(Keyboard, CtrlAndADigitSwitchToThatTab) {
    // Counting down makes the last press bring back the first tab. Key_1 + 4 is Key_5, so tab 4
    // answers to Ctrl+5.
    for (int tab = 4; tab >= 0; --tab) {
        QTest::keyClick(&game.window, static_cast<Qt::Key>(Qt::Key_1 + tab), Qt::ControlModifier);
        game.Frames(1);
        for (int panel = 0; panel < 5; ++panel) {
            std::string name = "panels[" + std::to_string(panel) + "]";
            EXPECT_EQ(Shown(name.c_str()), panel == tab) << "Ctrl+" << tab + 1 << ": " << name;
        }
    }
}

TEST_F(Keyboard, TheTabKeysDoNothingOnTheTitleScreen) {
    // A second game is opened without an account; the fixture's own game is signed in and would
    // switch tabs.
    GameScreens title(QSize(540, 960), false);
    GameKeys::Install(title.window, title.scene);
    QTest::keyClick(&title.window, Qt::Key_2, Qt::ControlModifier);
    title.Frames(1);
    EXPECT_TRUE(title.scene.FindObject("LoginPanel")->ActiveInHierarchy());
    EXPECT_FALSE(title.scene.FindObject("game")->ActiveInHierarchy());
}

TEST_F(Keyboard, EscapeClosesTheItemDetail) {
    game.LateGame();
    // The detail needs an item in the bag to open, which LateGame provides.
    game.OpenDetail();
    ASSERT_TRUE(Shown("itemDetailPanel"));
    QTest::keyClick(&game.window, Qt::Key_Escape);
    game.Frames(1);
    EXPECT_FALSE(Shown("itemDetailPanel"));
    QTest::keyClick(&game.window, Qt::Key_Escape);
    EXPECT_FALSE(Shown("itemDetailPanel")) << "and does nothing while it is closed";
}

TEST_F(Keyboard, EnterInTheGiftCodeFieldRedeemsOnce) {
    std::vector<std::string> lines;
    // The callback writes into the local list, so it must be unsubscribed before that list goes
    // out of scope.
    int subscription =
        Log::Subscribe([&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
    game.OpenTab(4);
    auto* field = static_cast<QLineEdit*>(Control("InputField_CDK"));
    field->setFocus();
    QTest::keyClicks(field, "VIP888");
    QTest::keyClick(field, Qt::Key_Return);
    game.Frames(1);
    Log::Unsubscribe(subscription);
    // Whole lines are compared, so only a line that consists of the code alone is counted.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "VIP888"), 1)
        << "the code went off once, as a press does";
    // Which of the two messages appears depends on how the game's services are set up; the sum of
    // 1 accepts either, but only once.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "没有网络服务，未发送兑换请求") +
                  std::count(lines.begin(), lines.end(),
                             "没有配置礼包码服务地址（config.toml 的 [gift_codes] url），未发送兑换请求"),
              1);
}

// From the tab bar, Tab goes through the screen shown, in the order it reads, and skips what is
// hidden; a row that came later takes its place in the list, not after everything else.
TEST_F(Keyboard, TabGoesThroughEachScreenInTheOrderItReads) {
    game.OpenTab(2);
    std::vector<std::string> stats = TabRound();
    EXPECT_TRUE(InOrder(stats, {"buttons[0]", "buttons[4]", "exitButton", "statInputField", "strength1",
                                "vitality1", "endurance1", "resetButton"}))
        << testing::PrintToString(stats);
    EXPECT_EQ(std::count(stats.begin(), stats.end(), "normalButton"), 0) << "another tab's controls";

    game.LateGame();
    game.OpenTab(1);
    std::vector<std::string> equipment = TabRound();
    EXPECT_TRUE(InOrder(equipment, {"exitButton", "equipmentTabButton", "disassembleAllButton", "button",
                                    "disassembleNonSetToggle", "disassembleLegendary"}))
        << testing::PrintToString(equipment);
    // LateGame fills six slots and adds forty items, and the control in each is named "button",
    // which makes 46.
    EXPECT_EQ(std::count(equipment.begin(), equipment.end(), "button"), 6 + 40) << "each slot and each row";
    // The last control before focus returns to the tab bar: rows added after the panel was built
    // must not come behind it.
    EXPECT_EQ(equipment.back(), "disassembleLegendary");

    game.OpenDetail();
    std::vector<std::string> detail = TabRound();
    // The tab button of the panel underneath comes after the detail's close button, though it
    // stands higher in the panel.
    EXPECT_TRUE(InOrder(detail, {"exitButton", "Toggle_IsLock", "equipButton", "disassembleButton",
                                 "itemDetailCloseButton", "equipmentTabButton"}))
        << "the detail's controls first: it lies over the rest " << testing::PrintToString(detail);
}

}  // namespace
