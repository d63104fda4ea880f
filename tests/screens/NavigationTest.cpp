/*
 * Tests switching between panels and leaving the game, in small scenes instead of the full game
 * scene. TabBarTest builds a UIManager1 with chosen numbers of panels and buttons, ticks once so
 * that it starts, and reads back which panels are active. The exit test clicks a wired button
 * twice and counts the quit notifications.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Button.h"
#include "core/Scene.h"
#include "screens/ExitGameScript.h"
#include "screens/UIManager1.h"

namespace {

// A tab bar of its own: some panels, some buttons, paired by index.
class TabBarTest : public ::testing::Test {
protected:
    // Call it once per test, before any click. The lists are filled before the tick, since the tab
    // bar starts in that frame.
    void Build(int panelCount, int buttonCount) {
        tabs = &scene.CreateObject("tabs").AddComponent<UIManager1>();
        for (int i = 0; i < panelCount; ++i) {
            tabs->panels.push_back(&scene.CreateObject("panel"));
        }
        for (int i = 0; i < buttonCount; ++i) {
            buttons.push_back(&scene.CreateObject("button").AddComponent<Button>());
        }
        tabs->buttons = buttons;
        scene.Tick(Scene::FRAME_SECONDS);
    }
    // Which panels are shown, in order.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const SceneObject* panel : tabs->panels) {
            shown.push_back(panel->ActiveSelf());
        }
        return shown;
    }

    Scene scene;
    UIManager1* tabs = nullptr;
    std::vector<Button*> buttons;
};

TEST_F(TabBarTest, EachButtonShowsItsPanelAloneAndTheFirstShowsAtStart) {
    Build(3, 3);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    buttons[2]->Click();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    buttons[0]->Click();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    // Each button keeps its own index, whatever becomes of the list later.
    tabs->buttons.clear();
    buttons[1]->Click();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
}

TEST_F(TabBarTest, ButtonsBeyondThePanelsHideEveryPanel) {
    Build(3, 5);
    for (int surplus : {3, 4}) {
        // Brings panel 1 back first, so the hiding is seen afresh for each surplus button.
        buttons[1]->Click();
        buttons[surplus]->Click();
        EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false})) << surplus;
    }
    // With three panels the valid indexes are 0 to 2, so -1 and 3 are the nearest ones outside.
    for (int outside : {-1, 3, 1000}) {
        tabs->SwitchPanel(0);
        tabs->SwitchPanel(outside);
        EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false})) << outside;
    }
}

// Counts the quit handlers run.
class QuitCounter : public Component {
public:
    void OnApplicationQuit() override { ++quits; }
    int quits = 0;
};

TEST(ExitButton, QuitsTheGameThroughEveryQuitHandlerOnce) {
    Scene scene;
    QuitCounter& counter = scene.CreateObject("counter").AddComponent<QuitCounter>();
    Button& button = scene.CreateObject("exitButton").AddComponent<Button>();
    scene.CreateObject("exit").AddComponent<ExitGameScript>().exitButton = &button;
    scene.Tick(Scene::FRAME_SECONDS);
    EXPECT_FALSE(scene.QuitRequested());
    button.Click();
    EXPECT_TRUE(scene.QuitRequested());
    // Quitting is already requested here, so this click must not run the handlers again.
    button.Click();
    EXPECT_EQ(counter.quits, 1);
}

}  // namespace
