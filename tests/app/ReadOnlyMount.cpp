/*
 * Gives the calling process a mount namespace of its own and turns one folder read-only in it,
 * step by step, each step running only if the one before succeeded.
 */
#include "app/ReadOnlyMount.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

bool ReadOnlyMount::Apply(const std::filesystem::path& folder) {
    // Going private first keeps the bind from spreading to the other namespaces.
    return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

bool ReadOnlyMount::Possible(const std::filesystem::path& folder) {
    pid_t child = fork();
    if (child == 0) {
        _exit(Apply(folder) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
