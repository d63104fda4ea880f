#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "TempFolder.h"
#include "platform/SqlitePrefs.h"

namespace {

// The save a game makes at its n-th Save: it grows with n, so a torn write shows as a text that is
// not the document of its own number.
std::string MakeDocument(long n) {
    std::string document = "{\"n\":" + std::to_string(n) + ",\"inventory\":[";
    for (long item = 0; item <= n % 4000; ++item) {
        document += (item ? ",{\"id\":" : "{\"id\":") + std::to_string(item) + "}";
    }
    return document + "],\"end\":" + std::to_string(n) + "}";
}

long NumberOf(const std::string& document) {
    return document.starts_with("{\"n\":") ? std::atol(document.c_str() + 5) : 0;
}

// The child: saves ever newer documents (and a second key with each) and reports every committed
// number through the pipe, until it is killed. Goes on from the number the store holds.
[[noreturn]] void SaveUntilKilled(const std::string& path, int report) {
    std::string error;
    auto store = SqlitePrefs::Open(path, error);
    if (!store) {
        _exit(2);
    }
    for (long n = NumberOf(store->GetString("GameData")) + 1;; ++n) {
        store->SetString("GameData", MakeDocument(n));
        store->SetString("TimeA", std::to_string(n));
        // A parent that went away closes the pipe, and the write ends this child.
        if (store->Save() && ::write(report, &n, sizeof n) != sizeof n) {
            _exit(3);
        }
    }
}

long LastReported(int report, long before) {
    long n = 0;
    while (::read(report, &n, sizeof n) == sizeof n) {
        before = std::max(before, n);
    }
    return before;
}

TEST(SqlitePrefsCrashTest, AGameKilledWhileSavingLeavesItsLastCommittedSaveWhole) {
    TempFolder folder;
    std::string path = folder / "prefs.sqlite3";
    unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
    long committed = 0;  // the newest number a child reported
    long found = 0;      // the number found after the last kill
    for (int round = 0; round < 50; ++round) {
        int pipe[2];
        ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            SaveUntilKilled(path, pipe[1]);
        }
        ::close(pipe[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);
        committed = LastReported(pipe[0], committed);
        ::close(pipe[0]);

        std::string error;
        auto store = SqlitePrefs::Open(path, error);
        ASSERT_TRUE(store) << error;
        std::string document = store->GetString("GameData");
        long n = NumberOf(document);
        ASSERT_EQ(document, n ? MakeDocument(n) : "") << "round " << round << ": a torn save";
        EXPECT_GE(n, std::max(committed, found)) << "round " << round << ": a commit was lost";
        // At most the one commit the child made but had no time to report.
        EXPECT_LE(n, std::max(committed, found) + 1) << "round " << round;
        found = n;
        EXPECT_EQ(store->GetString("TimeA"), n ? std::to_string(n) : "") << "one Save commits both keys";
    }
    EXPECT_GT(committed, 50) << "the children should have got to save";
}

}  // namespace
