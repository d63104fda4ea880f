/*
 * Completes each task before returning it; saving and opening share one outcome, set by pickedPath
 * and fileError.
 */
#include "support/FakeDialogs.h"

namespace {
std::shared_ptr<FileTask> Picked(const std::optional<std::string>& path, const std::string& error) {
    auto task = std::make_shared<FileTask>();
    // No path means cancelled, and a cancelled pick carries no error even when fileError is set.
    task->cancelled = !path;
    task->path = path.value_or("");
    task->error = path ? error : "";
    task->Complete();
    return task;
}
}  // namespace

std::shared_ptr<FileTask> FakeDialogs::SaveFile(const std::string& fileName, const std::string& contents) {
    offeredName = fileName;
    std::shared_ptr<FileTask> task = Picked(pickedPath, fileError);
    // A cancelled or failed save leaves written as it was, so an empty value shows that no save
    // went through.
    if (!task->cancelled && task->error.empty()) {
        written = contents;
    }
    return task;
}

std::shared_ptr<FileTask> FakeDialogs::OpenFile() {
    std::shared_ptr<FileTask> task = Picked(pickedPath, fileError);
    if (!task->cancelled && task->error.empty()) {
        task->contents = fileContents;
    }
    return task;
}

std::shared_ptr<ConfirmTask> FakeDialogs::Confirm(const std::string& question) {
    questions.push_back(question);
    auto task = std::make_shared<ConfirmTask>();
    task->yes = confirmYes;
    task->Complete();
    return task;
}
