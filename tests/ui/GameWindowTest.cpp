/*
 * Checks the game window at three levels: around a bare scene that only records what reaches it,
 * around the full game scene with its battle panel, and as the real program run in a process of
 * its own. In the first two, GameOf ties a scene to a window, and most tests step it with RunFrame
 * at a fixed time instead of waiting for the window's own loop. Widgets are found by object name
 * and compared in window coordinates. The process tests judge the program by its exit code, its
 * error output and the pictures it leaves on disk.
 */
#include "app/view/GameWindow.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/AppOptions.h"
#include "app/view/PriorityLayout.h"
#include "app/view/TextLabel.h"
#include "app/view/Theme.h"
#include "core/Component.h"
#include "core/Scene.h"
#include "core/StaticFields.h"
#include "core/Text.h"
#include "player/Player.h"
#include "scene/GameScene.h"
#include "support/TestServices.h"

namespace {

// Keeps what the window did to the game: frame times, quits, and a quit of its own when asked.
class Recorder : public Component {
public:
    // The current frame is counted before the comparison, so quitAtFrame counts from 1 and the
    // quit falls inside that frame's update. 0 means no quit is asked for.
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

// Both callbacks hold the scene by reference, so it must outlive the window. Here the scene is a
// fixture member, and the window is either a local of the test or a member declared after it.
GameWindow::Game GameOf(Scene& scene) {
    return {scene, [&scene](float dt) { scene.Tick(dt); }, [&scene] { scene.Quit(); }};
}

// A picture with next to no colours in it shows nothing: text and bars bring many shades.
int ColoursIn(const QImage& image) {
    // Every second pixel in each direction is sampled: a 540x960 picture gives 270 x 480 = 129600
    // samples. A picture that failed to load has no height and gives 0, which fails the checks for
    // more than 50 colours.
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
    // The scene owns the recorder; the fixture keeps a plain pointer to read it after the window
    // is done.
    GameWindowTest() { recorder = &scene.CreateObject("recorder").AddComponent<Recorder>(); }

    // The file lies in the fixture's temporary folder, so two windows in one test can share it
    // while nothing carries over to the next test.
    QString SettingsFile() const { return settingsDir.filePath("window.ini"); }

    QTemporaryDir settingsDir;
    Scene scene;
    Recorder* recorder;
};

TEST_F(GameWindowTest, TheFrameLoopRunsTheGameWithTheTimePassed) {
    GameWindow window(GameOf(scene), QString());
    window.Start();
    // Start leaves the frames to the event loop, and qWaitFor keeps that loop running until five
    // frames were recorded or its time is up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder->dts.size() >= 5; }));
    for (float dt : recorder->dts) {
        EXPECT_GT(dt, 0.0f);
    }
}

TEST_F(GameWindowTest, ClosingRunsTheQuitHandlersOnce) {
    GameWindow window(GameOf(scene), QString());
    window.Start();
    window.close();
    // The second start and close must not reach the handlers again: the count stays at 1 over both
    // rounds.
    window.Start();
    window.close();
    EXPECT_EQ(recorder->quits, 1);
}

TEST_F(GameWindowTest, AQuitAskedByTheGameClosesTheWindow) {
    recorder->quitAtFrame = 2;
    GameWindow window(GameOf(scene), QString());
    window.show();
    // The first frame leaves the window open; the second reaches quitAtFrame and must close it
    // before RunFrame returns, as no events are processed in between. The handlers still run once,
    // although the game asked to quit and the window closed as well.
    window.RunFrame(1.0f / 60);
    EXPECT_TRUE(window.isVisible());
    window.RunFrame(1.0f / 60);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(recorder->quits, 1);
}

TEST_F(GameWindowTest, SizeAndPlaceAreRememberedAndStartAsAPhoneScreen) {
    {
        // Nothing is stored yet, so this window opens at the default size. The inner scope ends
        // its life before the next window reads the same file.
        GameWindow window(GameOf(scene), SettingsFile());
        EXPECT_EQ(window.size(), QSize(540, 960));
        EXPECT_EQ(window.size(), GameWindow::DEFAULT_SIZE);
        window.show();
        window.setGeometry(40, 50, 600, 700);
        window.close();
    }
    GameWindow again(GameOf(scene), SettingsFile());
    again.show();
    EXPECT_EQ(again.size(), QSize(600, 700));
}

TEST_F(GameWindowTest, ASizeAskedForWinsOverTheRememberedOne) {
    {
        GameWindow window(GameOf(scene), SettingsFile());
        window.show();
        window.setGeometry(40, 50, 600, 700);
        window.close();
    }
    // The file now holds 600x700, yet the explicit size must apply from construction on, before
    // the window is shown.
    GameWindow asked(GameOf(scene), SettingsFile(), QSize(360, 640));
    EXPECT_EQ(asked.size(), QSize(360, 640));
}

TEST_F(GameWindowTest, TheWindowBearsTheGamesTitleAndTheProgramItsName) {
    // These names belong to the whole application rather than to one window, hence the static call
    // and the checks on the application classes.
    GameWindow::NameApplication();
    GameWindow window(GameOf(scene), QString());
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("挂机RPG"));
    EXPECT_EQ(QCoreApplication::applicationName(), "idle-rpg");
    EXPECT_EQ(QGuiApplication::desktopFileName(), "idle-rpg");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QString::fromUtf8("挂机RPG"));
}

TEST_F(GameWindowTest, ContentTallerThanTheWindowScrolls) {
    for (int i = 0; i < 80; ++i) {
        scene.CreateObject("line" + std::to_string(i))
            .AddComponent<Text>()
            .SetText("第" + std::to_string(i) + "行");
    }
    GameWindow window(GameOf(scene), QString());
    window.show();
    // The frame brings the scene's texts into the window, and processing the events lets the
    // layout run. The scroll range is only known after that; a maximum above 0 means the 80 lines
    // are taller than the view.
    window.RunFrame(1.0f / 60);
    QApplication::processEvents();
    auto* scroll = window.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
}

// The battle panel as the game builds it, after two seconds of fighting, in a window of the size
// given (the phone screen by default).
class BattlePanel {
protected:
    explicit BattlePanel(QSize size = GameWindow::DEFAULT_SIZE) : window(GameOf(scene), QString(), size) {
        ResetGameState();
        scene.AddScene(GAME_SCENE, BuildGameScene);
        scene.LoadSceneNow(GAME_SCENE);
        window.show();
        for (int frame = 0; frame < 120; ++frame) {
            window.RunFrame(1.0f / 60);
            // Layout changes arrive as posted events, so they are worked off after each frame, as
            // in a running program.
            QApplication::processEvents();
        }
    }

    // A missing widget is reported as a failure but yields an empty rectangle, so the test can go
    // on to its other checks.
    QRect Place(const char* name) const { return Place(window.findChild<QWidget*>(name)); }
    QRect Place(const QWidget* widget) const {
        EXPECT_NE(widget, nullptr);
        return widget ? QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size()) : QRect();
    }
    // The scroll area the battle log scrolls in, and the window's own.
    QScrollArea* LogArea() const {
        // Climbs from the log's text to the nearest scroll area around it. The result is null if
        // there is no such text or no scroll area above it.
        QWidget* log = window.findChild<QWidget*>("uiText_BattleLog");
        while (log && !qobject_cast<QScrollArea*>(log)) {
            log = log->parentWidget();
        }
        return qobject_cast<QScrollArea*>(log);
    }
    QScrollArea* WindowArea() const {
        // The search is limited to direct children because the log's scroll area lies deeper in
        // the same window and would match too.
        return window.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    }
    // The line of a text drawn just above the widget.
    QString LineAbove(const char* text, const char* widget) const {
        auto* label = window.findChild<TextLabel*>(text);
        // The widget's top is turned into a height within the label, and 4 pixels less lands in
        // the line above it. With the label at 100 and the bar at 148, the line at 44 is read.
        return label->LineAt(Place(widget).top() - Place(label).top() - 4);
    }

    // The order of these members matters: the scene is built on the services and the window on the
    // scene, and they are destroyed the other way round.
    TestServices services;
    Scene scene{services.record};
    GameWindow window;
};

// BattlePanel is no test class itself, so it can be joined with a plain test here and with a
// parameterised one below.
class BattlePanelWindow : public BattlePanel, public testing::Test {};

TEST_F(BattlePanelWindow, TheScreenshotShowsTheBattlePanel) {
    // grab() draws the widget into a pixmap measured in device pixels, so the expected size holds
    // at a screen scale of 1.
    QImage shot = window.grab().toImage();
    EXPECT_EQ(shot.size(), QSize(540, 960));
    EXPECT_GT(ColoursIn(shot), 50);
    for (const char* name :
         {"uiText_PlayerLevel", "uiText_MonsterLevel", "playerHealthBar", "monsterHealthBar",
          "uiText_PlayerHealth", "uiText_MonsterHealth", "decreaseAttackSpeedButton", "uiText_gjsd",
          "increaseAttackSpeedButton", "uiText_zbglText", "uiText_dqzjText", "uiText_BattleLog"}) {
        QRect place = Place(name);
        // isVisible() stays true for a widget scrolled out of view, so its top left corner must
        // also lie inside the window.
        EXPECT_TRUE(window.rect().contains(place.topLeft())) << name;
        EXPECT_TRUE(window.findChild<QWidget*>(name)->isVisible()) << name;
    }
}

TEST_F(BattlePanelWindow, ThePanelsReadAtAGlance) {
    // Player beside monster, each bar right under its 生命 line with its caption inside, the speed
    // text between its buttons.
    EXPECT_LT(Place("uiText_PlayerLevel").right(), Place("uiText_MonsterLevel").left());
    EXPECT_TRUE(LineAbove("uiText_PlayerLevel", "playerHealthBar").contains(QString::fromUtf8("生命")))
        << LineAbove("uiText_PlayerLevel", "playerHealthBar").toStdString();
    EXPECT_TRUE(LineAbove("uiText_MonsterLevel", "monsterHealthBar").contains(QString::fromUtf8("生命")))
        << LineAbove("uiText_MonsterLevel", "monsterHealthBar").toStdString();
    EXPECT_TRUE(Place("playerHealthBar").contains(Place("uiText_PlayerHealth")));
    EXPECT_TRUE(Place("monsterHealthBar").contains(Place("uiText_MonsterHealth")));
    QRect speed = Place("uiText_gjsd");
    EXPECT_LT(Place("decreaseAttackSpeedButton").right(), speed.left());
    EXPECT_GT(Place("increaseAttackSpeedButton").left(), speed.right());
    // One pixel of tolerance covers the rounding of centres between widgets of odd and even
    // height.
    EXPECT_NEAR(Place("decreaseAttackSpeedButton").center().y(), speed.center().y(), 1);
    // The log takes the rest of the window.
    ASSERT_NE(LogArea(), nullptr);
    // At a height of 960 the log has to reach below 920, which leaves room for margins only.
    EXPECT_GT(Place(LogArea()).bottom(), window.height() - 40);
}

// The player's bar green, the monster's red: the colour at the start of each filled bar.
TEST_F(BattlePanelWindow, ThePlayersBarIsGreenAndTheMonstersRed) {
    for (const char* name : {"playerHealthBar", "monsterHealthBar"}) {
        auto* bar = window.findChild<QProgressBar*>(name);
        // The bar must be well filled, or the pixel read near its left end would lie on the empty
        // part and show another colour.
        ASSERT_GT(bar->value(), 50) << name;
        QColor start = bar->grab().toImage().pixelColor(6, 3);
        EXPECT_EQ(start, Theme::BarFill(name)) << name << ' ' << start.name().toStdString();
    }
    QColor player = Theme::BarFill("playerHealthBar"), monster = Theme::BarFill("monsterHealthBar");
    // The main channel must be more than twice each of the others: a green of 180 needs red and
    // blue below 90. A change of theme may alter the shades but not swap or blur the two bars.
    EXPECT_GT(player.green(), 2 * std::max(player.red(), player.blue()));
    EXPECT_GT(monster.red(), 2 * std::max(monster.green(), monster.blue()));
}

class SmallBattlePanel : public BattlePanel, public testing::TestWithParam<QSize> {
protected:
    // GetParam is static and its value is set before the fixture is created, so it can be used
    // here although the BattlePanel base is constructed first.
    SmallBattlePanel() : BattlePanel(GetParam()) {}
};

// The log is the heart of the game: at least half the window, and the window itself never scrolls;
// what does not fit of the status scrolls in its own compact part.
TEST_P(SmallBattlePanel, TheBattleLogHasHalfTheHeightAndTheWindowDoesNotScroll) {
    // A layout that needs more room could force the window larger than asked, and the checks below
    // would then say nothing about the small size.
    ASSERT_EQ(window.size(), GetParam());
    ASSERT_NE(LogArea(), nullptr);
    // Half means 320 of 640 pixels, or 480 of 960.
    EXPECT_GE(Place(LogArea()).height(), window.height() / 2);
    EXPECT_GT(Place(LogArea()).bottom(), window.height() - 40);
    // A maximum of 0 means there is nothing to scroll to in that direction.
    EXPECT_EQ(WindowArea()->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(WindowArea()->horizontalScrollBar()->maximum(), 0);
    // The status is compact and keeps its first lines in view above the log; the log is not.
    EXPECT_LT(Place("playerHealthBar").bottom(), Place(LogArea()).top());
    EXPECT_LT(Place("monsterHealthBar").bottom(), Place(LogArea()).top());
    EXPECT_EQ(window.findChild<QWidget*>("uiText_PlayerLevel")->font().pixelSize(), Theme::COMPACT_FONT_PX);
    EXPECT_EQ(window.findChild<QWidget*>("uiText_BattleLog")->font().pixelSize(), Theme::FONT_PX);
}

INSTANTIATE_TEST_SUITE_P(PhoneScreens, SmallBattlePanel, testing::Values(QSize(360, 640), QSize(540, 960)),
                         [](const testing::TestParamInfo<QSize>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the sizes read as 360x640 and 540x960.
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

class WideBattlePanel : public BattlePanel, public testing::Test {
protected:
    WideBattlePanel() : BattlePanel(QSize(1200, 1000)) {}
};

// A wide window puts the status beside the log; nothing stretches across it.
TEST_F(WideBattlePanel, TheStatusStandsBesideTheLogAndNothingStretchesAcross) {
    ASSERT_NE(LogArea(), nullptr);
    // The log lies wholly to the right of the monster's text, and its top is above the bottom of
    // the player's text. Together these rule out a log placed under the status.
    EXPECT_LT(Place("uiText_MonsterLevel").right(), Place(LogArea()).left());
    EXPECT_LT(Place(LogArea()).top(), Place("uiText_PlayerLevel").bottom());
    // With a tab bar 50 pixels high, the log must be taller than 1000 - 50 - 40 = 910.
    EXPECT_GT(Place(LogArea()).height(), window.height() - Place("buttons[0]").height() - 40)
        << "the log runs the whole height below the tab bar";
    for (const char* name : {"playerHealthBar", "monsterHealthBar", "uiText_BattleLog"}) {
        EXPECT_LE(Place(name).width(), PriorityLayout::COLUMN_MAX_WIDTH) << name;
    }
    EXPECT_LT(Place("monsterHealthBar").width(), window.width() / 2);
    EXPECT_EQ(WindowArea()->verticalScrollBar()->maximum(), 0);
    // With the room, the status is drawn at full size.
    EXPECT_EQ(window.findChild<QWidget*>("uiText_PlayerLevel")->font().pixelSize(), Theme::FONT_PX);
}

TEST(SizeOption, AWidthAndAHeightAreReadWithEitherSign) {
    using Size = std::pair<int, int>;
    // The three forms use a small x, the multiplication sign and a capital X. The multiplication
    // sign takes two bytes in UTF-8, so it cannot be matched as a single char.
    for (auto [text, size] : {std::pair{"540x960", Size{540, 960}}, std::pair{"360×640", Size{360, 640}},
                              std::pair{"1200X1000", Size{1200, 1000}}}) {
        AppOptions options;
        std::ostringstream out, err;
        std::vector<const char*> args{"idle-rpg", "--size", text};
        // Parse returns something that counts as false when the program may go on, and an exit
        // code when it should stop.
        ASSERT_FALSE(AppOptions::Parse(3, args.data(), options, out, err)) << text << err.str();
        EXPECT_EQ(options.windowSize, size) << text;
    }
    // Each text breaks the form in its own way: no sign, no width, a zero, a minus, no height, a
    // third number, no numbers, spaces. "0x640" must not pass as a hexadecimal number either.
    for (const char* text : {"540", "x960", "0x640", "-360x640", "360x", "360x640x2", "wide", "360 x 640"}) {
        AppOptions options;
        std::ostringstream out, err;
        std::vector<const char*> args{"idle-rpg", "--size", text};
        EXPECT_EQ(AppOptions::Parse(3, args.data(), options, out, err), AppOptions::EXIT_USAGE) << text;
        EXPECT_FALSE(err.str().empty()) << text;
    }
}

TEST(ScreenshotOption, TheProgramSavesTheWindowAsAPicture) {
    QTemporaryDir dir;
    QString picture = dir.filePath("shot.png");
    QProcess program;
    // Without --size the picture must come out at the default 540x960. The data folder lies in the
    // temporary folder, which keeps the run apart from saved games.
    program.start(IDLE_RPG_PROGRAM, {"--screenshot", picture, "--frames", "30", "--seed", "7", "--data-dir",
                                     dir.filePath("data")});
    // If the minute runs out, the test ends here and the destructor of QProcess kills the program.
    ASSERT_TRUE(program.waitForFinished(60'000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    QImage shot(picture);
    EXPECT_EQ(shot.size(), QSize(540, 960));
    EXPECT_GT(ColoursIn(shot), 50);
}

TEST(ScreenshotOption, ThePictureHasTheSizeAskedFor) {
    QTemporaryDir dir;
    QString picture = dir.filePath("shot.png");
    QProcess program;
    // The multiplication sign also has to survive the passage through the command line of another
    // process.
    program.start(IDLE_RPG_PROGRAM,
                  {"--screenshot", picture, "--frames", "10", "--size", QString::fromUtf8("360×640")});
    ASSERT_TRUE(program.waitForFinished(60'000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_EQ(QImage(picture).size(), QSize(360, 640));
}

// A script played in the window: its pictures show the window at the moment asked for, at the size
// asked for, also after the game started again; a picture that cannot be written stops the script.
TEST(ScriptInTheWindow, ItsScreenshotsShowThePlayAtTheSizeAskedFor) {
    QTemporaryDir dir;
    QString battle = dir.filePath("battle.png"), settings = dir.filePath("settings.png");
    QString restarted = dir.filePath("restarted.png");
    QFile script(dir.filePath("play.script"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script's ninth line asks for a picture in a folder that does not exist, which is the
    // line the error must name. All four paths go into one arg() call, so a path that happens to
    // contain a percent sign and a digit is not filled in again.
    script.write(QString("frames 30\nscreenshot %1\nclick buttons[4]\nframes 1\nscreenshot %2\n"
                         "restart\nframes 30\nscreenshot %3\nscreenshot %4/no/such/folder/x.png\nframes 1\n")
                     .arg(battle, settings, restarted, dir.path())
                     .toUtf8());
    // Closing writes out what is buffered, so the program reads the whole script.
    script.close();
    QProcess program;
    program.start(IDLE_RPG_PROGRAM, {"--script", script.fileName(), "--window", "--size",
                                     QString::fromUtf8("360×640"), "--account", QString::fromUtf8("玩家")});
    ASSERT_TRUE(program.waitForFinished(60'000));
    // The failing line comes after the three good pictures, so those must exist even though the
    // run ends with an error code.
    EXPECT_EQ(program.exitCode(), 2);
    EXPECT_TRUE(program.readAllStandardError().contains("line 9: cannot save the screenshot"));
    for (const QString& picture : {battle, settings, restarted}) {
        QImage shot(picture);
        EXPECT_EQ(shot.size(), QSize(360, 640)) << picture.toStdString();
        EXPECT_GT(ColoursIn(shot), 50) << picture.toStdString();
    }
    // Both pictures have the same size, so a difference can only come from what is drawn.
    EXPECT_NE(QImage(battle), QImage(settings)) << "the settings tab shows once its button was pressed";
}

}  // namespace
