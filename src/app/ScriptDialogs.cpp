/*
 * Answers the game's file and yes-or-no questions from two queues, without waiting for anyone.
 * Each request takes at most one answer from the front of its queue, does any file work on the
 * spot and returns a task that is already complete. A read or write that fails leaves its reason
 * in the task's error.
 */
#include "app/ScriptDialogs.h"

#include "platform/TextFile.h"
#include "save/SaveExport.h"

// An empty queue and a queued cancel both come back as nothing, but the queued cancel is used up
// by the question it answers.
std::optional<std::string> ScriptDialogs::NextFile() {
    if (files.empty()) {
        return std::nullopt;
    }
    std::optional<std::string> next = std::move(files.front());
    files.pop_front();
    return next;
}

std::shared_ptr<FileTask> ScriptDialogs::SaveFile(const std::string&, const std::string& contents) {
    auto task = std::make_shared<FileTask>();
    std::optional<std::string> path = NextFile();
    task->cancelled = !path;
    if (path) {
        task->path = *path;
        TextFile::Write(*path, contents, task->error);
    }
    task->Complete();
    return task;
}

std::shared_ptr<FileTask> ScriptDialogs::OpenFile() {
    auto task = std::make_shared<FileTask>();
    std::optional<std::string> path = NextFile();
    task->cancelled = !path;
    if (path) {
        task->path = *path;
        TextFile::Read(*path, SaveExport::MAX_FILE_SIZE, task->contents, task->error);
    }
    task->Complete();
    return task;
}

std::shared_ptr<ConfirmTask> ScriptDialogs::Confirm(const std::string&) {
    auto task = std::make_shared<ConfirmTask>();
    if (!confirms.empty()) {
        task->yes = confirms.front();
        confirms.pop_front();
    }
    task->Complete();
    return task;
}
