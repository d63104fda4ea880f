// Plays the real game headless on one data folder and kills it with SIGKILL a hundred times at
// random moments: while it plays, while it writes or syncs its store, and while it quits.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "hardening/GameProcess.h"
#include "hardening/SaveProgress.h"
#include "hardening/StoreView.h"
#include "idle/GoldExpInfo.h"
#include "platform/TempFolder.h"

namespace {

constexpr int KILLS = 100;
constexpr const char* ACCOUNT = "玩家";
constexpr auto RUN_LIMIT = std::chrono::seconds(30);

enum class Moment { Playing, Saving, Quitting };

const char* NameOf(Moment moment) {
    switch (moment) {
        case Moment::Playing:
            return "while playing";
        case Moment::Saving:
            return "while writing the store";
        case Moment::Quitting:
            return "while quitting";
    }
    return "";
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The NAME=VALUE lines a script printed.
std::map<std::string, std::string> Values(const std::string& output) {
    std::map<std::string, std::string> values;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        size_t equals = line.find('=');
        if (equals != std::string::npos) {
            values[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return values;
}

BigInt Number(const std::string& text) {
    BigInt number = -1;
    EXPECT_TRUE(BigInt::TryParse(text, number)) << "not a number: " << text;
    return number;
}

class KillHarness : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(script) << "get UserInfoMgr.unionId\nget Player.playerLevel\nget Player.playerGold\n"
                                 "get Player.inventoryCount\n";
    }

    // The account's committed save and exit record, each of which must be readable; the save's
    // progress, which must never fall behind an earlier look.
    std::optional<SaveProgress> Look() {
        StoreView store(storePath);
        std::optional<std::string> save = store.Read(unionId);
        std::optional<std::string> exitRecord = store.Read("Time" + unionId);
        std::string error;
        if (exitRecord) {
            GoldExpInfo record;
            EXPECT_TRUE(GoldExpInfo::FromJson(*exitRecord, record, error))
                << "an unreadable exit record: " << error;
        }
        std::optional<SaveProgress> progress = save ? SaveProgress::Of(*save, error) : std::nullopt;
        EXPECT_TRUE(!save || progress) << "an unreadable save: " << error;
        if (progress) {
            ++savesRead;
            EXPECT_TRUE(progress->AtLeast(newest)) << progress->Text() << " after " << newest.Text();
            newest = *progress;
        }
        return progress;
    }

    // Watches the store while the game plays, until the moment comes.
    void WatchFor(std::chrono::microseconds wait, GameProcess& game) {
        auto until = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < until && game.Running()) {
            Look();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // A headless run names its account once it has caught SIGTERM and signs in.
    void AwaitSignIn(GameProcess& game) {
        auto giveUp = std::chrono::steady_clock::now() + RUN_LIMIT;
        while (game.Running() && std::chrono::steady_clock::now() < giveUp &&
               ReadFile(folder / "play.err").find("playing as") == std::string::npos) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Spins until the game writes or syncs the store file whose name ends so, or stops; the file it
    // was busy with then.
    static std::string AwaitWriteOf(GameProcess& game, const std::string& ending) {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        std::string file;
        while (game.Running() && std::chrono::steady_clock::now() < giveUp) {
            file = game.FileBeingWritten();
            if (file.find("prefs.sqlite3") != std::string::npos && file.ends_with(ending)) {
                return file;
            }
        }
        return file;
    }

    // Brings the game to the moment of its kill; the file it is writing to then, if any. A quit
    // is killed after a random moment, inside any write of the store (the last save, the exit
    // record), or inside the write-back of the log into the store file as the store closes.
    std::string ComeTo(Moment moment, int round, GameProcess& game) {
        if (moment == Moment::Quitting) {
            AwaitSignIn(game);
        }
        WatchFor(std::chrono::microseconds(std::uniform_int_distribution(0, 300'000)(random)), game);
        committed = Look();
        switch (moment) {
            case Moment::Playing:
                return game.FileBeingWritten();
            case Moment::Saving:
                return AwaitWriteOf(game, "");
            case Moment::Quitting:
                game.Signal(SIGTERM);
                break;
        }
        switch (round / 3 % 3) {
            case 0:
                std::this_thread::sleep_for(
                    std::chrono::microseconds(std::uniform_int_distribution(0, 3'000)(random)));
                return game.FileBeingWritten();
            case 1:
                return AwaitWriteOf(game, "");
            default:
                return AwaitWriteOf(game, "prefs.sqlite3");
        }
    }

    // The game starts on the folder again, signs in as the same account and loads a save at least as
    // far as the one committed before the kill, with no error; nothing in the store is unreadable.
    void ExpectStartFrom() {
        GameProcess game(IDLE_RPG_PROGRAM,
                         {"--script", script, "--account", ACCOUNT, "--data-dir", data, "--verbose"},
                         folder / "check.out", folder / "check.err");
        ASSERT_EQ(game.Wait(RUN_LIMIT), 0) << ReadFile(folder / "check.err");
        std::map<std::string, std::string> loaded = Values(ReadFile(folder / "check.out"));
        std::string errors = ReadFile(folder / "check.err");
        if (unionId.empty()) {
            unionId = loaded["UserInfoMgr.unionId"];
            ASSERT_FALSE(unionId.empty()) << errors;
        }
        EXPECT_EQ(loaded["UserInfoMgr.unionId"], unionId) << "the same local account signs in";
        EXPECT_EQ(errors.find("[error]"), std::string::npos) << errors;
        if (committed) {
            EXPECT_NE(errors.find("游戏已从存档加载(玩家数据)"), std::string::npos) << errors;
            SaveProgress progress{Number(loaded["Player.playerLevel"]), Number(loaded["Player.playerGold"]),
                                  std::stoul(loaded["Player.inventoryCount"])};
            EXPECT_TRUE(progress.AtLeast(*committed))
                << "loaded " << progress.Text() << ", committed before the kill " << committed->Text();
        }
        EXPECT_EQ(StoreView(storePath).KeysContaining(".unreadable."), std::vector<std::string>());
        Look();
    }

    TempFolder folder;
    std::string data = folder / "data";
    std::string storePath = folder / "data/prefs.sqlite3";
    std::string script = folder / "check.script";
    std::string unionId;
    SaveProgress newest;
    int savesRead = 0;
    // What the store held just before the kill.
    std::optional<SaveProgress> committed;
    unsigned seed = std::random_device{}();
    std::mt19937 random{seed};
};

TEST_F(KillHarness, AGameKilledAtAnyMomentStartsAgainFromEverySaveItCommitted) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ASSERT_TRUE(std::ifstream("/proc/self/syscall")) << "the harness tells a save by the game's system call";
    ASSERT_NO_FATAL_FAILURE(ExpectStartFrom());

    std::map<Moment, int> kills;
    std::map<Moment, int> inStoreWrites;
    std::map<std::string, int> filesBeingWritten;
    int killed = 0;
    int quitsFinished = 0;
    for (int round = 0; killed < KILLS && round < 2 * KILLS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Moment moment = static_cast<Moment>(round % 3);
        GameProcess game(IDLE_RPG_PROGRAM, {"--headless", "--fast", "--account", ACCOUNT, "--data-dir", data},
                         "/dev/null", folder / "play.err");
        std::string busyWith = ComeTo(moment, round, game);
        game.Signal(SIGKILL);
        int status = game.Wait(RUN_LIMIT);
        if (status == 128 + SIGKILL) {
            ++killed;
            ++kills[moment];
            if (busyWith.find("prefs.sqlite3") != std::string::npos) {
                ++inStoreWrites[moment];
                ++filesBeingWritten[std::filesystem::path(busyWith).filename().string()];
            }
        } else {
            // A quit may finish before the kill.
            ASSERT_EQ(moment, Moment::Quitting)
                << "the game stopped by itself: " << ReadFile(folder / "play.err");
            ASSERT_EQ(status, 0) << ReadFile(folder / "play.err");
            ++quitsFinished;
        }
        ASSERT_NO_FATAL_FAILURE(ExpectStartFrom());
    }
    EXPECT_EQ(killed, KILLS);
    for (Moment moment : {Moment::Playing, Moment::Saving, Moment::Quitting}) {
        std::cout << "killed " << NameOf(moment) << ": " << kills[moment] << " time(s), "
                  << inStoreWrites[moment] << " of them inside a write or sync of the store\n";
    }
    for (const auto& [file, count] : filesBeingWritten) {
        std::cout << "killed inside a write or sync of " << file << ": " << count << " time(s)\n";
    }
    std::cout << "quits that finished before the kill: " << quitsFinished
              << "; saves read from outside: " << savesRead << ", the last: " << newest.Text() << '\n';
    EXPECT_GT(inStoreWrites[Moment::Saving], KILLS / 4) << "most kills meant for a save should land in one";
}

}  // namespace
