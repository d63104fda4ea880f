/*
 * Drives WindowGui with a component that draws a list of buttons on every GUI pass, and looks at
 * the QPushButtons that appear on a plain widget. A test fills the drawer's list and calls Pass,
 * which runs the scene's OnGUI through the gui. A click on a real button is then read back from
 * the presses the drawer has counted in later passes.
 */
#include "app/view/WindowGui.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Scene.h"

namespace {

// Draws its buttons every GUI pass, as the gift-code client does, and counts their presses.
class ButtonDrawer : public Component {
public:
    struct Drawn {
        Rect rect;
        std::string label;
        int presses = 0;
    };

    void OnGUI(Gui& gui) override {
        screen = {gui.ScreenWidth(), gui.ScreenHeight()};
        for (Drawn& drawn : buttons) {
            // Adds 1 when the gui reports a press and 0 otherwise.
            drawn.presses += gui.Button(drawn.rect, drawn.label);
        }
    }

    std::vector<Drawn> buttons;
    std::pair<int, int> screen;
};

class ImmediateGui : public testing::Test {
protected:
    ImmediateGui() : gui(surface) {
        surface.resize(540, 960);
        surface.show();
        drawer = &scene.CreateObject("CDKClientMgr").AddComponent<ButtonDrawer>();
        scene.Tick(1.0f / 60);  // the GUI pass reaches started components
    }

    void Pass() { gui.RunPass(scene); }
    // findChild goes by object name, so this counts on each button being named after its label.
    QPushButton* Find(const char* label) { return surface.findChild<QPushButton*>(label); }

    Scene scene;
    // Declared before gui, whose constructor takes it: members are built in this order.
    QWidget surface;
    WindowGui gui;
    ButtonDrawer* drawer;
};

TEST_F(ImmediateGui, AButtonDrawnInThePassAppearsAtItsRectangle) {
    drawer->buttons = {{{20, 30, 120, 40}, "领取奖励"}};
    Pass();
    ASSERT_NE(Find("领取奖励"), nullptr);
    EXPECT_EQ(Find("领取奖励")->geometry(), QRect(20, 30, 120, 40));
    EXPECT_TRUE(Find("领取奖励")->isVisible());
    EXPECT_EQ(drawer->screen, std::make_pair(540, 960));
}

TEST_F(ImmediateGui, APressIsReportedOnceAtTheNextPass) {
    drawer->buttons = {{{0, 0, 100, 30}, "兑换"}};
    Pass();
    QTest::mouseClick(Find("兑换"), Qt::LeftButton);
    Pass();
    // A second pass after the click shows that the press isn't counted again.
    Pass();
    EXPECT_EQ(drawer->buttons[0].presses, 1);
}

TEST_F(ImmediateGui, ButtonsWithOneLabelAreToldApartByTheirOrder) {
    drawer->buttons = {{{0, 0, 100, 30}, "兑换"}, {{0, 40, 100, 30}, "兑换"}};
    Pass();
    auto found = surface.findChildren<QPushButton*>("兑换");
    ASSERT_EQ(found.size(), 2);
    // The buttons share a name, so the one at y = 40, second in the drawer's list, is picked by
    // its position.
    QPushButton* lower = found[0]->y() > found[1]->y() ? found[0] : found[1];
    QTest::mouseClick(lower, Qt::LeftButton);
    Pass();
    EXPECT_EQ(drawer->buttons[0].presses, 0);
    EXPECT_EQ(drawer->buttons[1].presses, 1);
}

TEST_F(ImmediateGui, AButtonNoLongerDrawnGoes) {
    drawer->buttons = {{{0, 0, 100, 30}, "兑换"}};
    Pass();
    drawer->buttons.clear();
    Pass();
    EXPECT_EQ(Find("兑换"), nullptr);
}

}  // namespace
