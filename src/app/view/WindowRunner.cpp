#include "app/view/WindowRunner.h"

#include <QApplication>
#include <QDir>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <csignal>
#include <cstdio>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/view/DesktopDialogs.h"
#include "app/view/GameKeys.h"
#include "app/view/GameWindow.h"
#include "app/view/ScriptWindow.h"
#include "app/view/Theme.h"
#include "app/view/Translations.h"
#include "core/Button.h"
#include "platform/LocalAccounts.h"
#include "scene/TabBar.h"

namespace {

constexpr int STOP_POLL_MS = 200;

volatile std::sig_atomic_t stopRequested = 0;

// Ctrl-C in the terminal closes the window the ordinary way, so the quit handlers still run.
void RequestStop(int) {
    stopRequested = 1;
}

// The game's first frame, of no time, starts its screens; then the tab's button is clicked as a
// player would click it.
void ClickTab(GameWindow& window, Button& tab) {
    window.RunFrame(0);
    tab.Click();
}

int SaveScreenshot(GameWindow& window, const Scene& scene, const AppOptions& options) {
    Button* tab = options.tab ? FindTabButton(scene, *options.tab) : nullptr;
    if (options.tab && !tab) {
        std::fprintf(stderr, "idle-rpg: the game has no tab %d\n", *options.tab);
        return 2;
    }
    window.show();
    if (tab) {
        ClickTab(window, *tab);
    }
    for (int frame = 0; frame < options.frames && window.isVisible(); ++frame) {
        window.RunFrame(1.0f / GameWindow::FRAMES_PER_SECOND);
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    bool saved = window.grab().save(QString::fromStdString(options.screenshotPath), "PNG");
    window.close();
    if (!saved) {
        std::fprintf(stderr, "idle-rpg: cannot write the screenshot to %s\n", options.screenshotPath.c_str());
        return 1;
    }
    return 0;
}

// The login button's sign-in asks for the player's name in a small dialog; the game goes on
// meanwhile, and the answer reaches it between frames.
void AskNamesIn(GameWindow& window, LocalAccounts& accounts) {
    accounts.SetPrompt([&window, &accounts](std::function<void(SignInAnswer)> answer) {
        auto* dialog = new QInputDialog(&window);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowTitle(QString::fromUtf8("登录"));
        dialog->setLabelText(QString::fromUtf8("玩家名："));
        dialog->setOkButtonText(QString::fromUtf8("登录"));
        dialog->setCancelButtonText(QString::fromUtf8("取消"));
        // Who played last is the likeliest to play again.
        dialog->setTextValue(QString::fromStdString(accounts.LastAccountName()));
        QObject::connect(dialog, &QInputDialog::textValueSelected, [answer](const QString& name) {
            answer({SignInAnswer::Kind::Name, name.toStdString()});
        });
        QObject::connect(dialog, &QDialog::rejected, [answer] {
            answer({SignInAnswer::Kind::Cancelled, {}});
        });
        dialog->open();
    });
}

// A store found damaged at the start was kept aside: the player hears of it at once, over the game.
void TellOfARescuedStore(GameWindow& window, const std::string& note) {
    if (note.empty()) {
        return;
    }
    auto* box = new QMessageBox(QMessageBox::Warning, QString::fromUtf8("存档"), QString::fromStdString(note),
                                QMessageBox::Ok, &window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->button(QMessageBox::Ok)->setText(QString::fromUtf8("确定"));
    box->open();
}

int Play(QApplication& application, GameWindow& window, const std::string& rescueNote) {
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    QTimer stopPoll;
    QObject::connect(&stopPoll, &QTimer::timeout, [&window] {
        if (stopRequested) {
            window.close();
        }
    });
    stopPoll.start(STOP_POLL_MS);
    window.Start();
    TellOfARescuedStore(window, rescueNote);
    return application.exec();
}

// The desktop application, named and dressed as the game, for as long as `run` runs.
int WithApplication(const std::function<int(QApplication&)>& run) {
    int argc = 1;
    char name[] = "idle-rpg";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    GameWindow::NameApplication();
    Theme::Apply(application);
    Translations::Install(application);
    return run(application);
}

std::optional<QSize> SizeAskedFor(const AppOptions& options) {
    if (!options.windowSize) {
        return std::nullopt;
    }
    return QSize(options.windowSize->first, options.windowSize->second);
}

// One frame of the window: the game's, or while a sign-in's time away is fought (离线战斗) a slice of
// that fight, whose bar the welcome back shows when the frame is drawn.
void WindowFrame(GameApp& app, float dt) {
    if (app.TimeAwayWaiting()) {
        app.PlayTimeAway(AwayPlay::WINDOW_SLICE);
        return;
    }
    app.Tick(dt);
}

int RunGameWindow(QApplication& application, GameApp& app, const AppOptions& options) {
    bool screenshot = options.mode == AppOptions::Mode::Screenshot;
    // A screenshot shows the window at the size asked for, else the default one, and leaves the
    // player's remembered one alone.
    QString settingsFile =
        screenshot ? QString() : QDir(QString::fromStdString(app.DataDir())).filePath("window.ini");
    GameWindow window({app.GetScene(), [&app](float dt) { WindowFrame(app, dt); }, [&app] { app.Quit(); }},
                      settingsFile, SizeAskedFor(options));
    GameKeys::Install(window, app.GetScene());
    AskNamesIn(window, app.Accounts());
    DesktopDialogs dialogs(window);
    app.UseDialogs(&dialogs);
    int status = screenshot ? SaveScreenshot(window, app.GetScene(), options)
                            : Play(application, window, app.RescueNote());
    app.UseDialogs(nullptr);
    return status;
}

}  // namespace

int RunWindow(GameApp& app, const AppOptions& options) {
    return WithApplication(
        [&](QApplication& application) { return RunGameWindow(application, app, options); });
}

int RunScriptInWindow(GameApp& app, const AppOptions& options, const std::function<int(ScriptView&)>& play) {
    return WithApplication([&](QApplication&) {
        // The script ticks the game and runs the quit handlers itself; the window only shows them.
        GameWindow window({app.GetScene(), [&app](float dt) { app.Tick(dt); }, [] {}}, QString(),
                          SizeAskedFor(options));
        window.show();
        ScriptWindow shown(window);
        return play(shown);
    });
}
