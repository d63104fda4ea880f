/*
 * Runs the game's program as child processes on two scratch data folders and checks what export
 * and import print, return and leave on disk. Script plays a few lines on one folder through a
 * script file, and Game runs a single command and collects its status and output. Most tests play
 * first, so that a folder holds an account with a save, then export from home, import into away
 * and read the result back with another script.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/ChildProcess.h"
#include "app/ReadOnlyMount.h"
#include "save/SaveExport.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps every byte, so two reads can be compared as they are. A file that cannot be
// opened reads as empty text.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const fs::path& path, const std::string& text) {
    // The unnamed stream closes at the end of this statement, so the text is on disk before a
    // program started next reads it. What the file held before is replaced.
    std::ofstream(path, std::ios::binary) << text;
}

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome Game(const std::vector<std::string>& arguments) {
    ChildProcess game(arguments);
    int status = game.Wait();
    return {status, game.Out(), game.Err()};
}

// Two data folders, as on two computers, and a place for the export file between them.
class SaveTransfer : public testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test programs running at the same time out of each other's
        // folders. A number can come round again, so a folder left by an earlier run is removed
        // first.
        root = fs::temp_directory_path() / ("idle-rpg-transfer-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        // Only the paths are set here. The data folders themselves are left for the program to
        // make, which lets a test ask what happens where there is none.
        home = (root / "home").string();
        away = (root / "away").string();
        file = (root / "save.json").string();
    }
    void TearDown() override { fs::remove_all(root); }

    // A script on a data folder of its own, signed in as 玩家: the lines it printed.
    std::string Script(const std::string& dataDir, const std::string& lines) {
        WriteAll(root / "play.script", lines);
        Outcome run = Game({"--script", (root / "play.script").string(), "--data-dir", dataDir, "--account",
                            "玩家", "--seed", "1"});
        // An ASSERT returns without a value and so does not compile in a function that returns
        // one. The output is handed back even after a failed run.
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    }

    fs::path root;
    std::string home;
    std::string away;
    std::string file;
};

TEST_F(SaveTransfer, AnExportImportedInAnotherFolderIsTheSameGameThere) {
    // The gold is set after the play, so it is a known number whatever the 300 seconds earned.
    std::string before = Script(home, "advance 300\nset Player.playerGold 123456789\nquit\n");
    Outcome exported = Game({"--export-save", file, "--data-dir", home, "--account", "玩家"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, "exported the save of 玩家 to " + file + "\n");
    std::string saved = Script(home, "prefs @save\n");

    Outcome imported = Game({"--import-save", file, "--data-dir", away, "--account", "玩家"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    // The time of the export differs from run to run, so the line is compared only up to it.
    EXPECT_TRUE(imported.out.starts_with("imported " + file + " (exported ")) << imported.out;
    EXPECT_EQ(Script(away, "prefs @save\n"), saved) << "the save is there as it was stored";
    EXPECT_EQ(Script(away, "get Player.playerGold\n"), "Player.playerGold=123456789\n");
}

TEST_F(SaveTransfer, ADamagedOrForeignFileIsRefusedWithOneLineAndChangesNothing) {
    Script(home, "advance 60\nquit\n");
    ASSERT_EQ(Game({"--export-save", file, "--data-dir", home, "--account", "玩家"}).status, 0);
    std::string good = ReadAll(file);
    Script(away, "advance 60\nquit\n");
    // The other folder has a game of its own by now, so a refused import has something it could
    // spoil.
    std::string store = ReadAll(fs::path(away) / "prefs.sqlite3");

    std::string damaged = good;
    // One flipped bit keeps the file's length and all its other text, so it is the checksum that
    // has to notice.
    damaged[damaged.find("playerLevel") + 13] ^= 1;
    struct Case {
        std::string text;
        std::string reason;
    };
    // The first file is an export with a wrong checksum, the second is sound JSON that is no
    // export at all. Each has its own reason.
    for (const Case& bad : {Case{damaged, "存档文件已损坏（校验和不符）"},
                            Case{"{\"hello\":\"world\"}", "这不是本游戏导出的存档文件"}}) {
        WriteAll(root / "bad.json", bad.text);
        Outcome refused =
            Game({"--import-save", (root / "bad.json").string(), "--data-dir", away, "--account", "玩家"});
        EXPECT_EQ(refused.status, 1);
        EXPECT_EQ(refused.err,
                  "idle-rpg: cannot import " + (root / "bad.json").string() + ": " + bad.reason + "\n");
        EXPECT_TRUE(refused.out.empty());
        // The whole database file is compared, not the save alone, so a change to any other key in
        // it would show as well.
        EXPECT_EQ(ReadAll(fs::path(away) / "prefs.sqlite3"), store) << "the store is not even opened";
    }
    Outcome missing = Game({"--import-save", (root / "nothing.json").string(), "--data-dir", away});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("No such file or directory"), std::string::npos) << missing.err;
}

// What a file says of itself reaches the terminal as text only: a newline cannot forge a line, an
// escape sequence cannot clear the screen or colour it.
TEST_F(SaveTransfer, WhatAFileSaysOfItselfReachesTheTerminalAsTextOnly) {
    Script(home, "advance 60\nquit\n");
    ASSERT_EQ(Game({"--export-save", file, "--data-dir", home, "--account", "玩家"}).status, 0);
    SaveExport contents;
    std::string error;
    ASSERT_TRUE(SaveExport::FromFile(ReadAll(file), contents, error)) << error;
    // The text is changed in the parsed contents and written out again by ToFile, so the import
    // accepts the file and gets as far as printing it.
    contents.exportedAt = "2026-12-30T18:00:00+08:00\nidle-rpg: forged\x1b[2J";
    WriteAll(file, contents.ToFile());
    Outcome imported = Game({"--import-save", file, "--data-dir", away, "--account", "玩家"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    // The line break comes out as a backslash and an n, the escape byte as the four characters
    // \x1b, and all of it stays on one line.
    EXPECT_EQ(imported.out,
              "imported " + file +
                  " (exported 2026-12-30T18:00:00+08:00\\nidle-rpg: forged\\x1b[2J) as the save of 玩家\n");

    contents.exportedAt = "2026";
    contents.saveDocument = R"({"equippedItems":{"\u001b[2J":{}}})";
    WriteAll(file, contents.ToFile());
    Outcome refused = Game({"--import-save", file, "--data-dir", away, "--account", "玩家"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "idle-rpg: cannot import " + file +
                               ": 存档文件中的存档无法读取：equippedItems: \\x1b[2J: not a slot\n");
}

TEST_F(SaveTransfer, AnImportKeepsTheSaveBeforeItAsABackup) {
    Script(home, "set Player.playerGold 111\nquit\n");
    ASSERT_EQ(Game({"--export-save", file, "--data-dir", home}).status, 0) << "the account last signed in";
    Script(away, "set Player.playerGold 222\nquit\n");
    ASSERT_EQ(Game({"--import-save", file, "--data-dir", away}).status, 0);
    // The script prints the list with its backslashes doubled: \\" is a quote inside the kept save.
    std::string backups = Script(away, "prefs @backups\n");
    // The comma ends the number: without it 2220 would match too.
    EXPECT_NE(backups.find(R"(\\"playerGold\\":222,)"), std::string::npos) << backups;
    EXPECT_EQ(Script(away, "get Player.playerGold\n"), "Player.playerGold=111\n");
}

TEST_F(SaveTransfer, ExportNeedsAnAccountWithASaveAndAFileItCanWrite) {
    // This has to come before the first script, which makes the folder.
    Outcome none = Game({"--export-save", file, "--data-dir", home});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "idle-rpg: no saved games in " + home + "\n");
    EXPECT_FALSE(fs::exists(home)) << "nothing is made where nothing was";
    Script(home, "advance 20\nquit\n");
    Outcome stranger = Game({"--export-save", file, "--data-dir", home, "--account", "路人"});
    EXPECT_EQ(stranger.err, "idle-rpg: no local account 路人 in " + home + "\n");
    Outcome folder = Game({"--export-save", root.string(), "--data-dir", home});
    EXPECT_EQ(folder.status, 1);
    EXPECT_NE(folder.err.find("Is a directory"), std::string::npos) << folder.err;
}

// An export and a simulation only read the data folder, so a folder on a read-only disk serves
// both: one a game quit cleanly, and one whose game was killed with commits still in the store's
// write-ahead log.
TEST_F(SaveTransfer, AnExportAndASimulationReadAReadOnlyDataFolder) {
    if (!ReadOnlyMount::Possible(root)) {
        GTEST_SKIP() << "this machine allows no read-only mount";
    }
    // The strength of 4321 marks this folder's save, to tell the two exports apart below.
    Script(home, "set Player.strength 4321\nadvance 20\nquit\n");
    ChildProcess killed({"--headless", "--data-dir", away, "--account", "玩家"});
    ASSERT_FALSE(killed.OutLine().empty());
    // The first line of output shows that the game is running, and the pause gives it time to
    // commit something to the log.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // SIGKILL cannot be caught, so the game has no chance to close its store and the log file
    // stays, as checked below.
    killed.Signal(SIGKILL);
    killed.Wait();
    ASSERT_TRUE(fs::exists(away + "/prefs.sqlite3-wal"));
    for (const std::string& data : {home, away}) {
        auto readOnly = [data] {
            // A mount that fails ends the process with 99. The status check then fails, where
            // otherwise the test could pass on a folder that is still writable.
            if (!ReadOnlyMount::Apply(data)) {
                _exit(99);
            }
        };
        // The export file lies beside the data folder, not in it, so it can be written while the
        // folder cannot.
        ChildProcess exporting({"--export-save", file, "--data-dir", data}, {}, readOnly);
        EXPECT_EQ(exporting.Wait(), 0) << data << ": " << exporting.Err();
        EXPECT_TRUE(ReadAll(file).starts_with(R"({"format":"idle-rpg-save")")) << data;
        ChildProcess simulating({"--simulate", "1", "--data-dir", data}, {}, readOnly);
        EXPECT_EQ(simulating.Wait(), 0) << data << ": " << simulating.Err();
        EXPECT_TRUE(simulating.Out().starts_with("小时\t等级")) << simulating.Out();
        // True for home and false for away: each export must hold the save of the folder it was
        // asked for. The save is a string inside the file's JSON, so its quotes stand there with a
        // backslash.
        EXPECT_EQ(ReadAll(file).find("strength\\\":4321") != std::string::npos, data == home);
        // Without this the second round could find the first round's file and pass on it.
        fs::remove(file);
    }
}

// Where a regular file could be replaced, a link or a pipe is left as it is, with one line.
TEST_F(SaveTransfer, AnExportGoesToARegularFileOnly) {
    Script(home, "advance 20\nquit\n");
    fs::path kept = root / "kept.json";
    WriteAll(kept, "kept");
    fs::path link = root / "link.json";
    fs::create_symlink(kept, link);
    fs::path pipe = root / "pipe.json";
    // Nobody reads this pipe, and opening it for writing would wait for a reader. The export has
    // to look at the kind of file first, or the test would hang.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (auto [path, reason] :
         {std::pair{link, "a symbolic link, not a regular file"}, std::pair{pipe, "not a regular file"}}) {
        Outcome refused = Game({"--export-save", path.string(), "--data-dir", home});
        EXPECT_EQ(refused.status, 1) << path;
        EXPECT_EQ(refused.err, "idle-rpg: cannot write " + path.string() + ": " + reason + "\n");
    }
    // The link must be neither replaced by a file nor followed: it is still a link, and the file
    // it points to keeps its text.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(ReadAll(kept), "kept");
    EXPECT_EQ(Game({"--export-save", file, "--data-dir", home}).status, 0) << "a regular file is written";
}

// A signal while a large export is being written abandons it: no hidden half of it stays behind,
// and the export made before stays as it was. The signal must come while the file is written,
// so the attempt is made again when the export was done first.
TEST_F(SaveTransfer, ASignalDuringTheExportLeavesNoHalfFileBehind) {
    // A save of 24 MiB, 25165824 sevens, makes the writing last long enough for a signal to fall
    // into it.
    Script(home, "frames 1\nprefs-set @save " + std::string(24 * 1024 * 1024, '7') + "\n");
    WriteAll(file, "older export");
    // Tells whether the unfinished export is there. Only the start of its hidden name is compared,
    // as the rest is not fixed.
    auto part = [&] {
        for (const auto& entry : fs::directory_iterator(root)) {
            if (entry.path().filename().string().starts_with(".save.json.part-")) {
                return true;
            }
        }
        return false;
    };
    for (int attempt = 0; attempt < 10; ++attempt) {
        ChildProcess game({"--export-save", file, "--data-dir", home});
        // The wait also ends without a sighting, as an export may come and go between two looks.
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!part() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        game.Signal(SIGHUP);
        int status = game.Wait();
        if (status == 0) {
            WriteAll(file, "older export");  // done before the signal came: once more
            continue;
        }
        // SIGHUP is signal 1, so the status is 129.
        EXPECT_EQ(status, 128 + SIGHUP) << game.Err();
        EXPECT_EQ(game.Err(),
                  "idle-rpg: cannot write " + file + ": stopped before the file was complete (SIGHUP)\n");
        EXPECT_FALSE(part()) << "the half-written file is removed";
        EXPECT_EQ(ReadAll(file), "older export");
        return;
    }
    // How fast the machine writes decides this, so it counts as skipped and not as failed.
    GTEST_SKIP() << "every export was done before its signal came";
}

}  // namespace
