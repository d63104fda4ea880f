#include "app/view/GameWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/Scene.h"

namespace {

constexpr qint64 FRAME_NS = 1'000'000'000 / GameWindow::FRAMES_PER_SECOND;
constexpr float MAX_FRAME_SECONDS = 1.0f / 3;
const char* GEOMETRY_KEY = "window/geometry";

}  // namespace

GameWindow::GameWindow(Game game, QString settingsFile, std::optional<QSize> size)
    : game(std::move(game)), settingsFile(std::move(settingsFile)), shown(&this->game.scene), gui(*this) {
    // The panels scroll inside the window rather than being cut off when it is small.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll = new QScrollArea(this);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(scroll);
    view = std::make_unique<SceneView>(*shown, MakeRoot());
    setObjectName("gameWindow");
    setWindowTitle(QString::fromUtf8(TITLE));
    // The window itself holds the keyboard at first, so no button shows the focus ring before the
    // player presses Tab; a click on the panels takes the keyboard back from a field.
    setFocusPolicy(Qt::ClickFocus);
    setFocus();
    frameTimer.setTimerType(Qt::PreciseTimer);
    frameTimer.setSingleShot(true);
    QObject::connect(&frameTimer, &QTimer::timeout, [this] { OnFrameTimer(); });
    PlaceWindow(size);
}

void GameWindow::NameApplication() {
    QCoreApplication::setApplicationName(PROGRAM_NAME);
    // The title shown as the display name keeps the desktop from adding " — idle-rpg" to it.
    QGuiApplication::setApplicationDisplayName(QString::fromUtf8(TITLE));
    QGuiApplication::setDesktopFileName(PROGRAM_NAME);
}

// What the view builds in; a new one takes the old one's place, which goes with all it held.
QWidget& GameWindow::MakeRoot() {
    auto* root = new QWidget;
    root->setObjectName("gameRoot");
    scroll->setWidget(root);
    return *root;
}

void GameWindow::ShowScene(Scene& scene) {
    // The old view goes first: its bindings point into the scene that is gone.
    view.reset();
    shown = &scene;
    view = std::make_unique<SceneView>(scene, MakeRoot());
}

void GameWindow::PlaceWindow(std::optional<QSize> size) {
    resize(DEFAULT_SIZE);
    if (!settingsFile.isEmpty()) {
        restoreGeometry(QSettings(settingsFile, QSettings::IniFormat).value(GEOMETRY_KEY).toByteArray());
    }
    if (size) {
        resize(*size);
    }
}

void GameWindow::Start() {
    // A phone-sized window is taller than some laptop screens.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        resize(size().boundedTo(screen->availableSize()));
    }
    show();
    clock.start();
    lastFrameNs = 0;
    frameNumber = 0;
    ScheduleNextFrame();
}

void GameWindow::RunFrame(float dt) {
    game.tick(dt);
    ShowFrame();
}

void GameWindow::ShowFrame() {
    gui.RunPass(*shown);
    view->Update();
    if (shown->QuitRequested()) {
        close();
    }
}

void GameWindow::OnFrameTimer() {
    qint64 now = clock.nsecsElapsed();
    // After a suspend or a long stall one frame would carry the whole gap at once; like the
    // engine the game was made for, a frame counts at most a third of a second.
    float dt = std::min(static_cast<float>(now - lastFrameNs) / 1e9f, MAX_FRAME_SECONDS);
    lastFrameNs = now;
    RunFrame(dt);
    ScheduleNextFrame();
}

// Frames fall on fixed 1/60 s steps from the start, so timer rounding never adds up to drift;
// steps already missed (a busy machine) are skipped rather than run in a burst.
void GameWindow::ScheduleNextFrame() {
    if (!isVisible()) {
        return;
    }
    qint64 now = clock.nsecsElapsed();
    frameNumber = std::max(frameNumber + 1, now / FRAME_NS + 1);
    qint64 waitNs = frameNumber * FRAME_NS - now;
    frameTimer.start(static_cast<int>((waitNs + 500'000) / 1'000'000));
}

void GameWindow::closeEvent(QCloseEvent* event) {
    frameTimer.stop();
    if (!settingsFile.isEmpty()) {
        QSettings(settingsFile, QSettings::IniFormat).setValue(GEOMETRY_KEY, saveGeometry());
    }
    if (!quitRun) {
        quitRun = true;
        game.quit();
    }
    event->accept();
}
