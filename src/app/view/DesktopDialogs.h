// The player's dialogs in the window: the desktop's file dialog to pick where an export goes or
// which file to import, and a message box before a backup replaces the game or another action.
#pragma once

#include <QWidget>

#include "core/PlayerDialogs.h"

class DesktopDialogs : public PlayerDialogs {
public:
    // The dialogs open over `window`, without stopping the game's frames.
    explicit DesktopDialogs(QWidget& window) : window(window) {}

    std::shared_ptr<FileTask> SaveFile(const std::string& fileName, const std::string& contents) override;
    std::shared_ptr<FileTask> OpenFile() override;
    std::shared_ptr<ConfirmTask> Confirm(const std::string& question) override;
    std::shared_ptr<ConfirmTask> ConfirmAction(const std::string& title, const std::string& question,
                                               const std::string& yes) override;

private:
    QWidget& window;
};
