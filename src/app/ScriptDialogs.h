// The player's dialogs as a script answers them: each takes the next answer the script queued
// (file PATH, file-cancel, confirm yes|no); with none queued a file is cancelled, a question is a no.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "core/PlayerDialogs.h"

class ScriptDialogs : public PlayerDialogs {
public:
    // The next file question picks path; nothing: it is cancelled.
    void QueueFile(std::optional<std::string> path) { files.push_back(std::move(path)); }
    void QueueConfirm(bool yes) { confirms.push_back(yes); }

    std::shared_ptr<FileTask> SaveFile(const std::string& fileName, const std::string& contents) override;
    std::shared_ptr<FileTask> OpenFile() override;
    std::shared_ptr<ConfirmTask> Confirm(const std::string& question) override;

private:
    std::optional<std::string> NextFile();

    std::deque<std::optional<std::string>> files;
    std::deque<bool> confirms;
};
