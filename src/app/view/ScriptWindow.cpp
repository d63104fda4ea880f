#include "app/view/ScriptWindow.h"

#include <QApplication>
#include <QImageWriter>

#include "app/view/GameWindow.h"

namespace {
// A change of size climbs the nested layouts one posted event at a time; a picture waits for the
// last of them, as a player's eye would.
constexpr int SETTLING_PASSES = 8;
}  // namespace

// The events a window gets between two frames of play: layouts, paints, the script's own dialogs.
void ScriptWindow::ShowFrame() {
    window.ShowFrame();
    QCoreApplication::processEvents();
}

bool ScriptWindow::SaveScreenshot(const std::string& path, std::string& error) {
    for (int pass = 0; pass < SETTLING_PASSES; ++pass) {
        QCoreApplication::processEvents();
    }
    QImageWriter writer(QString::fromStdString(path), "png");
    if (!writer.write(window.grab().toImage())) {
        error = writer.errorString().toStdString();
        return false;
    }
    return true;
}

void ScriptWindow::ShowScene(Scene& scene) {
    window.ShowScene(scene);
    window.ShowFrame();
}
