#include "app/view/GameWindow.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "core/Component.h"
#include "core/Scene.h"
#include "core/StaticFields.h"
#include "core/Text.h"
#include "player/Player.h"
#include "scene/GameScene.h"

namespace {

// Keeps what the window did to the game: frame times, quits, and a quit of its own when asked.
class Recorder : public Component {
public:
    void Update() override {
        dts.push_back(DeltaTime());
        if (quitAtFrame > 0 && static_cast<int>(dts.size()) == quitAtFrame) {
            GetScene().Quit();
        }
    }
    void OnApplicationQuit() override { ++quits; }

    std::vector<float> dts;
    int quits = 0;
    int quitAtFrame = 0;
};

GameWindow::Game GameOf(Scene& scene) {
    return {scene, [&scene](float dt) { scene.Tick(dt); }, [&scene] { scene.Quit(); }};
}

// A picture with next to no colours in it shows nothing: text and bars bring many shades.
int ColoursIn(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            colours.insert(image.pixel(x, y));
        }
    }
    return static_cast<int>(colours.size());
}

class GameWindowTest : public testing::Test {
protected:
    GameWindowTest() { recorder = &scene.CreateObject("recorder").AddComponent<Recorder>(); }

    QString SettingsFile() const { return settingsDir.filePath("window.ini"); }

    QTemporaryDir settingsDir;
    Scene scene;
    Recorder* recorder;
};

TEST_F(GameWindowTest, TheFrameLoopRunsTheGameWithTheTimePassed) {
    GameWindow window(GameOf(scene), QString());
    window.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder->dts.size() >= 5; }));
    for (float dt : recorder->dts) {
        EXPECT_GT(dt, 0.0f);
    }
}

TEST_F(GameWindowTest, ClosingRunsTheQuitHandlersOnce) {
    GameWindow window(GameOf(scene), QString());
    window.Start();
    window.close();
    window.Start();
    window.close();
    EXPECT_EQ(recorder->quits, 1);
}

TEST_F(GameWindowTest, AQuitAskedByTheGameClosesTheWindow) {
    recorder->quitAtFrame = 2;
    GameWindow window(GameOf(scene), QString());
    window.show();
    window.RunFrame(1.0f / 60);
    EXPECT_TRUE(window.isVisible());
    window.RunFrame(1.0f / 60);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(recorder->quits, 1);
}

TEST_F(GameWindowTest, SizeAndPlaceAreRememberedAndStartAsAPhoneScreen) {
    {
        GameWindow window(GameOf(scene), SettingsFile());
        EXPECT_EQ(window.size(), QSize(540, 960));
        window.show();
        window.setGeometry(40, 50, 600, 700);
        window.close();
    }
    GameWindow again(GameOf(scene), SettingsFile());
    again.show();
    EXPECT_EQ(again.size(), QSize(600, 700));
}

TEST_F(GameWindowTest, ContentTallerThanTheWindowScrolls) {
    for (int i = 0; i < 80; ++i) {
        scene.CreateObject("line" + std::to_string(i))
            .AddComponent<Text>()
            .SetText("第" + std::to_string(i) + "行");
    }
    GameWindow window(GameOf(scene), QString());
    window.show();
    window.RunFrame(1.0f / 60);
    QApplication::processEvents();
    auto* scroll = window.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
}

// The battle panel as the game builds it, after two seconds of fighting.
class BattlePanelWindow : public testing::Test {
protected:
    BattlePanelWindow() : window(GameOf(scene), QString()) {
        ResetGameState();
        scene.AddScene(GAME_SCENE, BuildGameScene);
        scene.LoadSceneNow(GAME_SCENE);
        window.show();
        for (int frame = 0; frame < 120; ++frame) {
            window.RunFrame(1.0f / 60);
            QApplication::processEvents();
        }
    }

    QRect Place(const char* name) const {
        QWidget* widget = window.findChild<QWidget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget ? QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size()) : QRect();
    }

    Scene scene;
    GameWindow window;
};

TEST_F(BattlePanelWindow, TheScreenshotShowsTheBattlePanel) {
    QImage shot = window.grab().toImage();
    EXPECT_EQ(shot.size(), QSize(540, 960));
    EXPECT_GT(ColoursIn(shot), 50);
    for (const char* name :
         {"uiText_PlayerLevel", "uiText_MonsterLevel", "playerHealthBar", "monsterHealthBar",
          "uiText_PlayerHealth", "uiText_MonsterHealth", "decreaseAttackSpeedButton", "uiText_gjsd",
          "increaseAttackSpeedButton", "uiText_zbglText", "uiText_dqzjText", "uiText_BattleLog"}) {
        QRect place = Place(name);
        EXPECT_TRUE(window.rect().contains(place.topLeft())) << name;
        EXPECT_TRUE(window.findChild<QWidget*>(name)->isVisible()) << name;
    }
}

TEST_F(BattlePanelWindow, ThePanelsReadAtAGlance) {
    // Player beside monster, each bar over its caption, the speed text between its buttons.
    EXPECT_LT(Place("uiText_PlayerLevel").right(), Place("uiText_MonsterLevel").left());
    EXPECT_LT(Place("playerHealthBar").bottom(), Place("uiText_PlayerHealth").top());
    EXPECT_LT(Place("monsterHealthBar").bottom(), Place("uiText_MonsterHealth").top());
    QRect speed = Place("uiText_gjsd");
    EXPECT_LT(Place("decreaseAttackSpeedButton").right(), speed.left());
    EXPECT_GT(Place("increaseAttackSpeedButton").left(), speed.right());
    EXPECT_NEAR(Place("decreaseAttackSpeedButton").center().y(), speed.center().y(), 1);
    // The log takes the rest of the battle panel, down to the equipment panel below it.
    QWidget* log = window.findChild<QWidget*>("uiText_BattleLog");
    while (log && !qobject_cast<QScrollArea*>(log)) {
        log = log->parentWidget();
    }
    ASSERT_NE(log, nullptr);
    EXPECT_GT(QRect(log->mapTo(&window, QPoint(0, 0)), log->size()).bottom(),
              Place("equipmentTabButton").top() - 40);
}

TEST(ScreenshotOption, TheProgramSavesTheWindowAsAPicture) {
    QTemporaryDir dir;
    QString picture = dir.filePath("shot.png");
    QProcess program;
    program.start(IDLE_RPG_PROGRAM, {"--screenshot", picture, "--frames", "30", "--seed", "7", "--data-dir",
                                     dir.filePath("data")});
    ASSERT_TRUE(program.waitForFinished(60'000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    QImage shot(picture);
    EXPECT_EQ(shot.size(), QSize(540, 960));
    EXPECT_GT(ColoursIn(shot), 50);
}

}  // namespace
