// A game playing on a data folder that stops taking writes for a while, a full disk or files turned
// read-only: it plays on, reports each failed save once, loses no commit and saves again after.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "app/GameApp.h"
#include "core/StaticFields.h"
#include "hardening/GameProcess.h"
#include "hardening/SaveProgress.h"
#include "hardening/StoreView.h"
#include "platform/LogFile.h"
#include "platform/LogLines.h"
#include "platform/TempFolder.h"
#include "platform/WriteLockHolder.h"
#include "player/Player.h"
#include "save/AutoSaveSystem.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* SAVE_FAILED = "存档未能写入磁盘";
constexpr const char* SAVED = "游戏已自动保存";
constexpr const char* LINES_LOST = "log line(s) could not be written here";

// A one-mebibyte disk of its own, mounted in a mount namespace private to this test process so that
// nothing else on the machine sees it. Needs the right to mount; Mounted() says whether it worked.
class SmallDisk {
public:
    explicit SmallDisk(const fs::path& at) : path(at) {
        static const bool privateMounts =
            ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        fs::create_directories(path);
        mounted = privateMounts && ::mount("tmpfs", path.c_str(), "tmpfs", 0, "size=1m") == 0;
    }
    ~SmallDisk() {
        if (mounted) {
            ::umount2(path.c_str(), MNT_DETACH);
        }
    }
    bool Mounted() const { return mounted; }

    // Writes a file until the disk has no room left.
    void Fill() {
        int fd = ::open(filler().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        std::string block(4096, 'f');
        for (size_t size = block.size(); size > 0; size /= 2) {
            while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
            }
        }
        ::close(fd);
    }
    void MakeRoom() { fs::remove(filler()); }
    // Some room comes free, as when the player deletes a file elsewhere on the disk.
    void MakeRoomOf(uintmax_t bytes) { fs::resize_file(filler(), fs::file_size(filler()) - bytes); }

private:
    fs::path filler() const { return path / "filler"; }

    fs::path path;
    bool mounted = false;
};

// Turns a folder and its files read-only under a game that holds them open for writing. A disk
// remounted read-only does that to a game, but a remount is refused while files are open for
// writing (EBUSY), so the immutable attribute stands in for it: the file systems that enforce it on
// open files (ext4, XFS) refuse every write from then on, root's too. SQLite's shared-memory index
// stays writable: it is a memory map, and a map whose file turns read-only faults the whole game
// (SIGBUS) instead of failing one save.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const fs::path& at) : path(at) {}
    ~ReadOnlyFolder() { Thaw(); }

    // Whether this file system, and the right to set the attribute, stop writes to an open file.
    static bool Works(const fs::path& folder, std::string& reason) {
        fs::path probe = folder / "immutable-probe";
        int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        bool set = fd >= 0 && SetImmutable(probe, true);
        bool refused = set && ::write(fd, "x", 1) < 0;
        reason = !set ? std::string("cannot set the immutable attribute: ") + std::strerror(errno)
                      : "this file system lets open files write past the immutable attribute";
        SetImmutable(probe, false);
        ::close(fd);
        fs::remove(probe);
        return refused;
    }

    void Freeze() { SetAll(true); }
    void Thaw() { SetAll(false); }

private:
    static bool SetImmutable(const fs::path& file, bool on) {
        int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        int flags = 0;
        bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0) {
            ::close(fd);
        }
        return done;
    }
    void SetAll(bool on) {
        SetImmutable(path, on);
        for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
            if (!entry.path().string().ends_with("-shm")) {
                SetImmutable(entry.path(), on);
            }
        }
    }

    fs::path path;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

long CountContaining(const LogLines& log, LogLevel level, const std::string& part) {
    return std::count_if(log.lines.begin(), log.lines.end(), [&](const auto& line) {
        return line.first == level && line.second.find(part) != std::string::npos;
    });
}

// The real game on the data folder, headless and signed in, played frame by frame.
class PlayingGame {
public:
    explicit PlayingGame(const fs::path& dataDir) : app(Options(dataDir)) {}

    bool Ok() const { return app.Ok(); }
    const std::string& Error() const { return app.Error(); }
    // Plays the game time; the number of saves the game tried meanwhile.
    int Play(double seconds) {
        int saves = 0;
        for (int frame = 0; frame < seconds / Scene::FRAME_SECONDS; ++frame) {
            saves += Frame();
        }
        return saves;
    }
    // Plays up to and including the frame of the next save.
    void PlayUntilSave() {
        while (!Frame()) {
        }
    }
    // A crash: the game ends without its quit handlers and starts again on the folder.
    bool Crash() { return app.Restart(false); }
    const std::string& SaveKey() { return Saver().GameDataName; }
    static SaveProgress Progress() {
        return {Player::playerLevel, Player::playerGold, Player::inventory.size()};
    }

private:
    static AppOptions Options(const fs::path& dataDir) {
        ResetGameState();
        AppOptions options;
        options.mode = AppOptions::Mode::Headless;
        options.fast = true;
        options.dataDir = dataDir.string();
        options.account = "玩家";
        options.seed = 1;
        return options;
    }
    AutoSaveSystem& Saver() { return *app.GetScene().FindObjectOfType<AutoSaveSystem>(); }
    // One frame; true when the game tried to save in it (its timer starts again at every try).
    bool Frame() {
        float before = Saver().saveTimer;
        app.Tick(static_cast<float>(Scene::FRAME_SECONDS));
        return Saver().saveTimer < before;
    }

    GameApp app;
};

std::optional<SaveProgress> CommittedProgress(const fs::path& dataDir, const std::string& key) {
    std::optional<std::string> save = StoreView((dataDir / "prefs.sqlite3").string()).Read(key);
    std::string error;
    std::optional<SaveProgress> progress = save ? SaveProgress::Of(*save, error) : std::nullopt;
    EXPECT_TRUE(progress) << (save ? "an unreadable save: " + error : "no save committed");
    return progress;
}

void ExpectSame(const std::optional<SaveProgress>& saved, const SaveProgress& expected) {
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->AtLeast(expected) && expected.AtLeast(*saved))
        << saved->Text() << " for " << expected.Text();
}

// Two minutes of play with writes failing: every save the game tries fails with one error line and
// nothing else is reported, the game plays on, and the store keeps its last commit. Once writes work
// again the next save commits all that the game holds, and a crash then starts from it.
void PlayThroughAnOutage(const fs::path& dataDir, const std::function<void()>& stopWrites,
                         const std::function<void()>& allowWrites) {
    {
        PlayingGame game(dataDir);
        ASSERT_TRUE(game.Ok()) << game.Error();
        EXPECT_GE(game.Play(30), 3);
        game.PlayUntilSave();
        SaveProgress committed = PlayingGame::Progress();
        ASSERT_NO_FATAL_FAILURE(ExpectSame(CommittedProgress(dataDir, game.SaveKey()), committed));

        stopWrites();
        LogLines outage;
        int tries = game.Play(120);
        EXPECT_GE(tries, 11);
        EXPECT_LE(tries, 12) << "a save every ten seconds, failing or not";
        EXPECT_EQ(outage.Count(LogLevel::Error), tries)
            << "one error line per failing save, not one per frame";
        EXPECT_EQ(CountContaining(outage, LogLevel::Error, SAVE_FAILED), tries);
        EXPECT_EQ(outage.Count(LogLevel::Warning), 0);
        EXPECT_EQ(CountContaining(outage, LogLevel::Info, SAVED), 0) << "no failed save is reported as saved";
        EXPECT_GT(PlayingGame::Progress().gold, committed.gold) << "the game plays on";
        ASSERT_NO_FATAL_FAILURE(ExpectSame(CommittedProgress(dataDir, game.SaveKey()), committed));
        std::cout << "two minutes without writes: " << tries << " saves tried, "
                  << outage.Count(LogLevel::Error) << " error line(s); " << committed.Text()
                  << " kept committed\n";

        allowWrites();
        LogLines after;
        game.PlayUntilSave();
        SaveProgress caughtUp = PlayingGame::Progress();
        EXPECT_EQ(after.Count(LogLevel::Error), 0);
        EXPECT_EQ(CountContaining(after, LogLevel::Info, SAVED), 1);
        ASSERT_NO_FATAL_FAILURE(ExpectSame(CommittedProgress(dataDir, game.SaveKey()), caughtUp));

        ASSERT_TRUE(game.Crash()) << game.Error();
        ExpectSame(PlayingGame::Progress(), caughtUp);
    }
    // The log file could not take the lines of the outage either; it says so once it can.
    EXPECT_NE(ReadFile(dataDir / "idle-rpg-headless.log").find(LINES_LOST), std::string::npos);
}

TEST(DataFolderFault, AFullDiskCostsOneErrorPerSaveAndLosesNothing) {
    TempFolder folder;
    SmallDisk disk(folder.Path() / "disk");
    if (!disk.Mounted()) {
        GTEST_SKIP() << "needs the right to mount a small disk (root, or a user namespace)";
    }
    PlayThroughAnOutage(
        folder.Path() / "disk" / "data", [&] { disk.Fill(); }, [&] { disk.MakeRoom(); });
}

// Saves that fail for want of room must get the room that comes free first: the log, which writes
// every half second, would take it before the next save ten seconds later.
TEST(DataFolderFault, WhileSavesWantRoomTheLogLeavesTheRoomThatComesFreeToThem) {
    TempFolder folder;
    SmallDisk disk(folder.Path() / "disk");
    if (!disk.Mounted()) {
        GTEST_SKIP() << "needs the right to mount a small disk (root, or a user namespace)";
    }
    fs::path data = folder.Path() / "disk" / "data";
    fs::path logPath = data / "idle-rpg-headless.log";
    PlayingGame game(data);
    ASSERT_TRUE(game.Ok()) << game.Error();
    game.Play(30);
    game.PlayUntilSave();
    // The log writes its lines within half a second: each step waits for that.
    auto play = [&](double seconds) {
        game.Play(seconds);
        std::this_thread::sleep_for(LogFile::FLUSH_DELAY * 3);
    };
    testing::internal::CaptureStderr();
    disk.Fill();
    game.PlayUntilSave();
    play(0);
    uintmax_t held = fs::file_size(logPath);
    disk.MakeRoomOf(256 * 1024);
    play(5);
    EXPECT_EQ(fs::file_size(logPath), held) << "the log waits while the saves want the room";
    game.PlayUntilSave();
    SaveProgress saved = PlayingGame::Progress();
    ASSERT_NO_FATAL_FAILURE(ExpectSame(CommittedProgress(data, game.SaveKey()), saved));
    play(2);
    std::string errors = testing::internal::GetCapturedStderr();
    std::string logText = ReadFile(logPath);
    // The line saying the log stops found no room either; the note after the gap tells why.
    EXPECT_NE(
        logText.find("log line(s) could not be written here: they were left out while saves wanted the room"),
        std::string::npos)
        << logText.substr(logText.size() > 2000 ? logText.size() - 2000 : 0);
    EXPECT_GT(fs::file_size(logPath), held);
    EXPECT_NE(errors.find("idle-rpg: 存档失败：磁盘已满\nidle-rpg: 存档恢复正常\n"), std::string::npos)
        << errors;
}

struct Ended {
    int status;
    std::string err;
};

Ended HeadlessRun(const fs::path& folder, const fs::path& data) {
    GameProcess game(
        IDLE_RPG_PROGRAM,
        {"--headless", "--fast", "--seconds", "60", "--account", "玩家", "--data-dir", data.string()},
        "/dev/null", (folder / "run.err").string());
    int status = game.Wait(std::chrono::seconds(120));
    return {status, ReadFile(folder / "run.err")};
}

// A run that ends while saves fail has lost what it played since the last one that went through:
// it says so on standard error as it happens and at the end, and its status is 1.
TEST(DataFolderFault, ARunWhoseLastSaveFailedSaysSoAndEndsWithStatusOne) {
    TempFolder folder;
    fs::path data = folder.Path() / "data";
    ASSERT_EQ(HeadlessRun(folder.Path(), data).status, 0);
    {
        WriteLockHolder other((data / "prefs.sqlite3").string());
        ASSERT_TRUE(other.locked);
        Ended locked = HeadlessRun(folder.Path(), data);
        EXPECT_EQ(locked.status, 1) << locked.err;
        EXPECT_NE(locked.err.find("idle-rpg: 存档失败：存档文件被其他程序占用\n"), std::string::npos)
            << locked.err;
        EXPECT_NE(locked.err.find(
                      "idle-rpg: 最后一次存档失败：存档文件被其他程序占用，上次存档之后的进度没有保存\n"),
                  std::string::npos)
            << locked.err;
    }
    Ended unlocked = HeadlessRun(folder.Path(), data);
    EXPECT_EQ(unlocked.status, 0) << unlocked.err;
    EXPECT_EQ(unlocked.err.find("存档失败"), std::string::npos) << unlocked.err;
}

// Garbage in the store's pages: the game does not take the account for a new one on a store it cannot
// read. The damaged file is kept as it is, and the player hears of it before any play.
TEST(DataFolderFault, ADamagedStoreIsKeptAsideAndThePlayerToldBeforeAnyPlay) {
    TempFolder folder;
    fs::path data = folder.Path() / "data";
    ASSERT_EQ(HeadlessRun(folder.Path(), data).status, 0);
    fs::path store = data / "prefs.sqlite3";
    std::string damaged;
    {
        std::fstream file(store, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(4096 + 100);
        file << std::string(3000, '\xA5');
    }
    damaged = ReadFile(store);
    Ended run = HeadlessRun(folder.Path(), data);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(
        run.err.starts_with("idle-rpg: 存档库已损坏，原文件已另存为 " + store.string() + ".unreadable."))
        << run.err;
    std::vector<fs::path> kept;
    for (const fs::directory_entry& entry : fs::directory_iterator(data)) {
        if (entry.path().filename().string().starts_with("prefs.sqlite3.unreadable.")) {
            kept.push_back(entry.path());
        }
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadFile(kept[0]), damaged);
    EXPECT_EQ(HeadlessRun(folder.Path(), data).err.find("存档库已损坏"), std::string::npos)
        << "the new store is whole";
}

TEST(DataFolderFault, AFolderTurnedReadOnlyDuringPlayCostsOneErrorPerSaveAndLosesNothing) {
    TempFolder folder;
    std::string reason;
    if (!ReadOnlyFolder::Works(folder.Path(), reason)) {
        GTEST_SKIP() << reason;
    }
    fs::path data = folder.Path() / "data";
    ReadOnlyFolder readOnly(data);
    PlayThroughAnOutage(
        data, [&] { readOnly.Freeze(); }, [&] { readOnly.Thaw(); });
}

}  // namespace
