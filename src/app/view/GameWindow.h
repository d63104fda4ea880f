// The game's desktop window: a phone-shaped, resizable, scrolling view of the scene that runs the
// game's frames at 60 Hz, shows them, and remembers where the player left it.
#pragma once

#include <QElapsedTimer>
#include <QScrollArea>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "app/view/SceneView.h"
#include "app/view/WindowGui.h"

class Scene;

class GameWindow : public QWidget {
public:
    // The game the window runs: its scene, one frame of it, and its quit handlers.
    struct Game {
        Scene& scene;
        std::function<void(float dt)> tick;
        std::function<void()> quit;
    };

    // `settingsFile` keeps the window's size and place between runs; empty: the defaults each time.
    // A `size` asked for wins over the remembered one.
    GameWindow(Game game, QString settingsFile, std::optional<QSize> size = std::nullopt);

    // Names the program for the desktop: "idle-rpg" as the application and its desktop file,
    // the game's own title on its windows.
    static void NameApplication();

    // Shows the window and starts the frames.
    void Start();
    // One frame: the game's frame of dt seconds, then what the window shows of it.
    void RunFrame(float dt);
    // What follows every frame of the game: the GUI pass, then the view. A quit the game asked
    // for closes the window.
    void ShowFrame();
    // The window shows `scene` from now on, drawn afresh: the game started again in a new scene
    // and the old one, with every widget the view knew, is gone.
    void ShowScene(Scene& scene);

    // A phone screen.
    static constexpr QSize DEFAULT_SIZE{540, 960};
    static constexpr const char* TITLE = "挂机RPG";
    static constexpr const char* PROGRAM_NAME = "idle-rpg";
    static constexpr int FRAMES_PER_SECOND = 60;

protected:
    // Closing runs the game's quit handlers once and keeps the window's place.
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget& MakeRoot();
    void PlaceWindow(std::optional<QSize> size);
    void OnFrameTimer();
    void ScheduleNextFrame();

    Game game;
    QString settingsFile;
    QScrollArea* scroll = nullptr;
    Scene* shown;
    std::unique_ptr<SceneView> view;
    WindowGui gui;
    QTimer frameTimer;
    QElapsedTimer clock;
    qint64 lastFrameNs = 0;
    qint64 frameNumber = 0;
    bool quitRun = false;
};
