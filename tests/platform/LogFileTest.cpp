#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "platform/LogFile.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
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
    Log::Info("nowhere to go");
}

}  // namespace
