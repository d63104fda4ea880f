/*
 * Checks that DataFolderLock lets one holder at a time onto a data folder and names the holder to
 * whoever is turned away. The lock lasts as long as the object that Acquire returns, or as long as
 * its process. To show the second case, a forked child takes the lock and is killed, with two
 * pipes keeping parent and child in step.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempFolder.h"
#include "platform/DataFolderLock.h"

namespace {

std::unique_ptr<DataFolderLock> Acquire(const TempFolder& folder, std::string& error) {
    return DataFolderLock::Acquire(folder.Path().string(), error);
}

TEST(DataFolderLockTest, ASecondGameOnTheFolderIsTurnedAwayUntilTheFirstEnds) {
    TempFolder folder;
    std::string error;
    auto first = Acquire(folder, error);
    ASSERT_TRUE(first) << error;
    EXPECT_TRUE(std::filesystem::exists(folder / DataFolderLock::FILE_NAME));

    // The holder is this same process, so the lock must refuse a second attempt from within one
    // process too.
    EXPECT_EQ(Acquire(folder, error), nullptr);
    EXPECT_EQ(error, "another idle-rpg (process " + std::to_string(::getpid()) +
                         ") is already playing on the data folder " + folder.Path().string());

    TempFolder other;
    EXPECT_TRUE(Acquire(other, error)) << "another folder is free: " << error;

    first.reset();
    EXPECT_TRUE(Acquire(folder, error)) << error;
}

TEST(DataFolderLockTest, AKilledGameDoesNotBlockTheNextStart) {
    TempFolder folder;
    int ready[2], hold[2];  // child to parent: the lock is taken; parent to child: nothing, ever
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(hold), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(hold[1]);
        std::string error;
        auto lock = Acquire(folder, error);
        char held = lock ? 'y' : 'n';
        [[maybe_unused]] ssize_t written = ::write(ready[1], &held, 1);
        // Waits to be killed; a parent that went away ends the wait by closing its end.
        char nothing;
        [[maybe_unused]] ssize_t got = ::read(hold[0], &nothing, 1);
        // _exit runs no destructors, so the child's copy of folder does no cleanup while the
        // parent still uses it.
        _exit(0);
    }
    ::close(ready[1]);
    ::close(hold[0]);
    char held = 0;
    // Blocks until the child has tried to lock. Had the child died first, the read would return 0,
    // since the parent closed its own write end.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');
    std::string error;
    EXPECT_EQ(Acquire(folder, error), nullptr) << "the child holds it";
    EXPECT_NE(error.find("(process " + std::to_string(child) + ")"), std::string::npos) << error;

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(hold[1]);
    // The file alone does not mean the folder is taken: it is still there, and the next line gets
    // the lock.
    EXPECT_TRUE(std::filesystem::exists(folder / DataFolderLock::FILE_NAME)) << "the dead game's file stays";
    EXPECT_TRUE(Acquire(folder, error)) << error;
}

TEST(DataFolderLockTest, AFolderThatIsNotThereIsReported) {
    TempFolder folder;
    std::string missing = folder / "missing";
    std::string error;
    EXPECT_EQ(DataFolderLock::Acquire(missing, error), nullptr);
    EXPECT_EQ(error, "cannot lock the data folder " + missing + ": No such file or directory");
}

}  // namespace
