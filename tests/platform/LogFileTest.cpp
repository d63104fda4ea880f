/*
 * Tests the log file by writing through Log while a LogFile is alive, then reading the file back
 * from disk. It covers the line format, moving a full file aside, a killed process, a disk without
 * room and the pause while saves fail. A full disk is imitated with a process-wide file size
 * limit, and a pipe collects standard error meanwhile. Tests that read while the log is still open
 * rely on warnings reaching the file at once.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/LogFile.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, so a missing log shows up as missing lines.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A last line without a line break is returned as well, which the tests of cut lines rely on.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// A whole line as the file writes it: date, time, level, text.
bool IsLogLine(const std::string& line, const std::string& level, const std::string& text) {
    static const std::regex stamp(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d .*)");
    // The stamp "2026-01-01 10:00:00 " is 20 characters long, so the level starts at index 20. The
    // regex is checked first because substr would throw on a shorter line.
    return std::regex_match(line, stamp) && line.substr(20) == "[" + level + "] " + text;
}

// While it lives, files of this process can grow only to the given size, as on a disk that is full:
// a write stops short at the limit and the next fails (EFBIG). It holds for root too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // By default SIGXFSZ ends the process; ignored, it leaves the write to fail with EFBIG.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limited = previous;
        // Only the soft limit is lowered, so the destructor may raise it again without special
        // rights.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, SIG_DFL);
    }

private:
    rlimit previous{};
};

// Standard error into a pipe, which no file size limit cuts (gtest's capture writes a file).
class StderrPipe {
public:
    StderrPipe() {
        (void)!pipe(ends);
        saved = dup(STDERR_FILENO);
        dup2(ends[1], STDERR_FILENO);
    }
    // Puts standard error back and returns what was written; call it once. Nothing is read before
    // this, so the messages must fit in the pipe or the writer would block.
    std::string Take() {
        dup2(saved, STDERR_FILENO);
        close(saved);
        // Together with the dup2 above this closes the last write ends. With one left open, the
        // loop below would never see the end of the pipe.
        close(ends[1]);
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<size_t>(n));
        }
        close(ends[0]);
        return text;
    }

private:
    int ends[2]{};
    int saved = -1;
};

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("idle-rpg-logtest-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(LogFileTest, EngineLinesGoToTheFileWithTimeAndLevel) {
    fs::path path = dir / "idle-rpg.log";
    {
        // The block closes the log before the file is read, and lets the test show that later
        // lines no longer go there.
        LogFile file(path.string());
        ASSERT_TRUE(file.Ok());
        Log::Info("战斗开始！");
        Log::Warning("战斗日志UI Text组件未设置！");
        Log::Error("e");
    }
    Log::Info("after the file is closed");
    std::string text = ReadAll(path);
    EXPECT_NE(text.find("[info] 战斗开始！\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[warning] 战斗日志UI Text组件未设置！\n"), std::string::npos);
    EXPECT_NE(text.find("[error] e\n"), std::string::npos);
    EXPECT_EQ(text.find("after"), std::string::npos);
    EXPECT_EQ(text[4], '-') << "each line starts with its date and time";
}

TEST_F(LogFileTest, AFullFileMovesAsideAndANewOneStarts) {
    fs::path path = dir / "idle-rpg.log";
    {
        // A line here takes 67 bytes: 20 for the stamp, 7 for "[info] ", 39 of text and the line
        // break. Two fit into 200 and a third would make 201, so ten lines move the file aside
        // several times.
        LogFile file(path.string(), 200);
        for (int i = 0; i < 10; ++i) {
            Log::Info("line " + std::to_string(i) + " with some words to fill the file");
        }
    }
    ASSERT_TRUE(fs::exists(dir / "idle-rpg.log.1"));
    EXPECT_LE(fs::file_size(path), 200u);
    EXPECT_LE(fs::file_size(dir / "idle-rpg.log.1"), 200u);
    EXPECT_NE(ReadAll(path).find("line 9"), std::string::npos) << "the newest line is in the current file";
}

TEST_F(LogFileTest, AnUnwritablePlaceIsReportedAndLinesAreDropped) {
    LogFile file((dir / "missing" / "idle-rpg.log").string());
    EXPECT_FALSE(file.Ok());
    EXPECT_EQ(file.OpenError(), "No such file or directory");
    // Capturing starts after the failed open, so the one message counted comes from logging. Two
    // lost lines must not cost two messages.
    testing::internal::CaptureStderr();
    Log::Info("nowhere to go");
    Log::Warning("nor here");
    EXPECT_EQ(Count(testing::internal::GetCapturedStderr(), "idle-rpg: cannot write the log file"), 1u);
}

TEST_F(LogFileTest, LinesAreOnDiskOneSecondLaterEvenIfTheProgramIsKilled) {
    fs::path path = dir / "idle-rpg.log";
    int written[2];
    ASSERT_EQ(pipe(written), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        LogFile file(path.string());
        Log::Info("玩家攻击怪物，造成伤害: 100");
        Log::Info("怪物攻击玩家，造成伤害: 100");
        char done = 1;
        (void)!write(written[1], &done, 1);
        // Keeps the LogFile open until the kill, so neither its destructor nor a normal exit can
        // write out the lines.
        pause();
        _exit(0);
    }
    char done = 0;
    ASSERT_EQ(read(written[0], &done, 1), 1);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(written[0]);
    close(written[1]);
    std::vector<std::string> lines = Lines(ReadAll(path));
    ASSERT_EQ(lines.size(), 2u) << ReadAll(path);
    EXPECT_TRUE(IsLogLine(lines[0], "info", "玩家攻击怪物，造成伤害: 100")) << lines[0];
    EXPECT_TRUE(IsLogLine(lines[1], "info", "怪物攻击玩家，造成伤害: 100")) << lines[1];
}

TEST_F(LogFileTest, ARunStartsOnANewLineAfterOneThatWasCut) {
    fs::path path = dir / "idle-rpg.log";
    // Ends without a line break, as after a kill in mid-write. The next run must add one, or its
    // first line would be glued to this one.
    std::ofstream(path) << "2026-01-01 10:00:00 [info] 玩家攻击怪";
    {
        LogFile file(path.string());
        Log::Info("next run");
    }
    std::vector<std::string> lines = Lines(ReadAll(path));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "2026-01-01 10:00:00 [info] 玩家攻击怪");
    EXPECT_TRUE(IsLogLine(lines[1], "info", "next run")) << lines[1];
}

TEST_F(LogFileTest, AFullDiskCostsOneWarningAndTheLinesUntilThereIsRoomAgain) {
    fs::path path = dir / "idle-rpg.log";
    LogFile file(path.string());
    Log::Warning("before");
    StderrPipe stderrPipe;
    {
        // Leaves room for 30 bytes, which is just the 20-character stamp and "[warning] ". The
        // next line is cut right before its text, and the one after it finds no room at all.
        FileSizeLimit full(fs::file_size(path) + 30);
        Log::Warning("this line is cut where the disk is full");
        Log::Warning("and this one is lost");
    }
    Log::Warning("room again");
    // Taken before the checks, so that standard error is back in place if one of them fails.
    std::string errors = stderrPipe.Take();
    EXPECT_EQ(Count(errors, "\n"), 1u) << errors;
    EXPECT_NE(errors.find("idle-rpg: cannot write the log file " + path.string() + ": File too large"),
              std::string::npos)
        << errors;

    std::vector<std::string> lines = Lines(ReadAll(path));
    ASSERT_EQ(lines.size(), 4u) << ReadAll(path);
    EXPECT_TRUE(IsLogLine(lines[0], "warning", "before"));
    EXPECT_EQ(lines[1].size(), 30u) << "the line the disk cut: " << lines[1];
    // The count is 2 because the cut line counts as lost along with the one that never got in.
    EXPECT_TRUE(IsLogLine(lines[2], "warning", "2 log line(s) could not be written here: File too large"))
        << lines[2];
    EXPECT_TRUE(IsLogLine(lines[3], "warning", "room again")) << lines[3];
}

// While saves fail for want of room the log takes none of the room that comes free: one line says
// so, and once a save goes through the log goes on and says how many lines it left out.
TEST_F(LogFileTest, WhileSavesWantRoomTheLogStopsGrowing) {
    fs::path path = dir / "idle-rpg.log";
    LogFile file(path.string());
    Log::Warning("before");
    file.HoldBack(true);
    // A repeated call changes nothing: the note that the log stops must appear once.
    file.HoldBack(true);
    // Measured after HoldBack, which has already written its note by now.
    uintmax_t held = fs::file_size(path);
    // Two lines a round make the 200 that the log later says it left out; errors are held back as
    // well as plain lines.
    for (int i = 0; i < 100; ++i) {
        Log::Error("存档未能写入磁盘（database or disk is full）");
        Log::Info("玩家攻击怪物");
    }
    // Waits past the delayed flush, so lines that were merely buffered would show up in the size.
    std::this_thread::sleep_for(LogFile::FLUSH_DELAY * 2);
    EXPECT_EQ(fs::file_size(path), held) << ReadAll(path);
    file.HoldBack(false);
    Log::Warning("saved again");

    std::vector<std::string> lines = Lines(ReadAll(path));
    ASSERT_EQ(lines.size(), 4u) << ReadAll(path);
    EXPECT_TRUE(IsLogLine(lines[0], "warning", "before"));
    EXPECT_TRUE(
        IsLogLine(lines[1], "warning",
                  "saves fail for want of room on the disk: the log stops here until a save goes through"))
        << lines[1];
    EXPECT_TRUE(
        IsLogLine(lines[2], "warning",
                  "200 log line(s) could not be written here: they were left out while saves wanted the "
                  "room on the disk"))
        << lines[2];
    EXPECT_TRUE(IsLogLine(lines[3], "warning", "saved again")) << lines[3];
}

TEST_F(LogFileTest, AFullFileThatCannotMoveAsideStartsOverAndTriesAgainOnlyAfterAMinute) {
    fs::path path = dir / "idle-rpg.log";
    // A folder with something in it cannot be replaced by renaming a file onto its name, so moving
    // the log aside fails even for root.
    fs::create_directories(dir / "idle-rpg.log.1" / "a folder in the way");
    LogFile file(path.string(), 200);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 10; ++i) {
        Log::Warning("line " + std::to_string(i) + " with some words to fill the file");
    }
    EXPECT_LE(fs::file_size(path), 200u);
    // From here on a move would succeed, so the missing idle-rpg.log.1 at the end proves that none
    // was tried. The file still has to start over to stay within 200 bytes.
    fs::remove_all(dir / "idle-rpg.log.1");
    for (int i = 10; i < 20; ++i) {
        Log::Warning("line " + std::to_string(i) + " with some words to fill the file");
    }
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(errors, "idle-rpg: cannot move the full log file"), 1u) << errors;
    EXPECT_EQ(Count(errors, "\n"), 1u) << errors;
    EXPECT_LE(fs::file_size(path), 200u);
    EXPECT_FALSE(fs::exists(dir / "idle-rpg.log.1")) << "no new try within the minute";
    EXPECT_NE(ReadAll(path).find("line 19"), std::string::npos);
}

}  // namespace
