// The player's dialogs in memory: every question is answered at once with what the test set, and
// what the game wrote or asked is kept for the test to look at.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/PlayerDialogs.h"

class FakeDialogs : public PlayerDialogs {
public:
    std::shared_ptr<FileTask> SaveFile(const std::string& fileName, const std::string& contents) override;
    std::shared_ptr<FileTask> OpenFile() override;
    std::shared_ptr<ConfirmTask> Confirm(const std::string& question) override;

    // The file the player picks (nothing: cancelled) and, for OpenFile, what it holds.
    std::optional<std::string> pickedPath = "/home/player/save.json";
    std::string fileContents;
    std::string fileError;  // the file could not be written or read
    bool confirmYes = false;

    std::string offeredName;
    std::optional<std::string> written;  // what SaveFile wrote, when it did
    std::vector<std::string> questions;
};
