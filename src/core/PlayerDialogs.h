// The questions the game puts to the player outside its own screens: where to write an exported
// save, which file to import, and yes or no before something is replaced. Answers come between frames.
#pragma once

#include <memory>
#include <string>

#include "core/AsyncOperation.h"

// A file the player picked, and what came of writing or reading it.
class FileTask : public AsyncOperation {
public:
    bool cancelled = false;
    std::string error;     // empty on success: the file could not be written or read
    std::string path;      // the file picked
    std::string contents;  // what was read (OpenFile)
};

class ConfirmTask : public AsyncOperation {
public:
    bool yes = false;
};

class PlayerDialogs {
public:
    virtual ~PlayerDialogs() = default;
    // Asks where to keep `contents` (offering `fileName`) and writes it there whole or not at all.
    virtual std::shared_ptr<FileTask> SaveFile(const std::string& fileName, const std::string& contents) = 0;
    // Asks which file to read and reads it.
    virtual std::shared_ptr<FileTask> OpenFile() = 0;
    // Asks the question; anything but a clear yes is a no.
    virtual std::shared_ptr<ConfirmTask> Confirm(const std::string& question) = 0;
    // The same, before some other action than a restore: a dialog titled `title` whose yes button
    // reads `yes` (the action). Dialogs without titles or captions just ask.
    virtual std::shared_ptr<ConfirmTask> ConfirmAction(const std::string& title, const std::string& question,
                                                       const std::string& yes) {
        (void)title;
        (void)yes;
        return Confirm(question);
    }
};
