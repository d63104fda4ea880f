/*
 * Plays one save in two ways and expects the same figures. The fixture writes a save into a fresh
 * data folder; the first test runs the simulator on it, makes sure the stored values did not
 * change, then replays the game through the script runner and compares the printed rows. Both runs
 * take their options from one function, so they share seed, account and length. Game state is
 * class-wide, so the scripted run resets it before it builds its app.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "app/GameApp.h"
#include "app/ScriptRunner.h"
#include "app/Simulator.h"
#include "battle/BattleSystem.h"
#include "core/StaticFields.h"
#include "platform/LocalAccounts.h"
#include "platform/SqlitePrefs.h"
#include "player/Player.h"
#include "save/GameData.h"
#include "save/GameDataJson.h"
#include "support/CaseName.h"
#include "support/SampleSaves.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* NAME = "玩家";
constexpr uint32_t SEED = 7;

// A player some way into the game with more gold than a double holds: the copy reads it from its
// digits like the game.
std::string RichFillingBag() {
    GameData data;
    std::string error;
    GameDataJson::Read(SampleSaves::FillingBag(), data, error);
    BigInt::TryParse("1" + std::string(400, '0'), data.playerGold);
    return GameDataJson::Write(data);
}

// The save is a function called in SetUp, so no save is built while the suite is being registered.
// The member pointer lets one test body check a different column for each save.
struct Played {
    const char* what;
    std::string (*save)();
    long long Simulator::Hour::*tried;  // the column this save makes more than 0
};

// A data folder with that save; no time away, so that no run is paid for the moments between them.
class Simulation : public testing::TestWithParam<Played> {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders; removing the folder first clears what an earlier process with the same id may
        // have left.
        dir = fs::temp_directory_path() / ("idle-rpg-simulation-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::string error;
        std::unique_ptr<SqlitePrefs> store = SqlitePrefs::Open((dir / "prefs.sqlite3").string(), error);
        ASSERT_TRUE(store) << error;
        std::optional<Account> account = LocalAccounts(*store, nullptr).SignInAs(NAME, error);
        ASSERT_TRUE(account) << error;
        id = account->unionId;
        store->SetString(id, GetParam().save());
        store->SetString("Time" + id,
                         R"({"ExitGameTime":"2026-12-30T18:00:00+08:00","avgGold":0,"avgExp":0})");
        ASSERT_TRUE(store->Save());
    }
    void TearDown() override { fs::remove_all(dir); }

    AppOptions Options(AppOptions::Mode mode) const {
        AppOptions options;
        options.mode = mode;
        options.dataDir = dir.string();
        options.account = NAME;
        options.seed = SEED;
        options.simulateHours = 1;
        return options;
    }
    // Opens the file anew, so it sees what was really stored. A missing key reads as "(none)", so
    // a record that newly appears, such as a backup, counts as a difference too.
    std::map<std::string, std::string> Stored() const {
        std::string error;
        std::unique_ptr<SqlitePrefs> store = SqlitePrefs::Open((dir / "prefs.sqlite3").string(), error);
        std::map<std::string, std::string> values;
        for (const std::string& key : {id, "Time" + id, id + ".backups", std::string("LocalAccounts")}) {
            values[key] = store->GetString(key, "(none)");
        }
        return values;
    }

    fs::path dir;
    std::string id;
};

BigInt Big(const std::string& text) {
    BigInt value;
    EXPECT_TRUE(BigInt::TryParse(text, value)) << text;
    return value;
}

// The same game played by the script runner, an hour at a time, its figures read the script's
// way and the drops and deaths heard from the battle log.
std::vector<Simulator::Hour> ScriptedHours(const AppOptions& options) {
    ResetGameState();
    GameApp app(options);
    EXPECT_TRUE(app.Ok()) << app.Error();
    std::ostringstream out, err;
    ScriptRunner runner(app, out, err);
    long long intoBag = 0, fullBag = 0, deaths = 0;
    BattleSystem::instance->battleLogAdded.AddListener([&](const std::string& message) {
        intoBag += message.find("获得了 ") != std::string::npos;
        fullBag += message.find("背包已满") != std::string::npos;
        deaths += message.find("玩家被击败了！") != std::string::npos;
    });
    std::vector<Simulator::Hour> hours;
    // Signed in already: the game loads the save as it is built.
    auto bag = static_cast<long long>(Player::inventory.size());
    for (int hour = 1; hour <= options.simulateHours; ++hour) {
        intoBag = fullBag = deaths = 0;
        std::istringstream script(
            "advance 3600\nget Player.playerLevel\nget Player.playerGold\nget Player.palayerstar\n"
            "get Player.inventoryCount\n");
        out.str("");
        EXPECT_EQ(runner.Run(script), 0) << err.str();
        std::map<std::string, std::string> got;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            // Splits at the first '='. A line without one is stored under itself, since npos + 1
            // wraps to 0, and does not disturb the keys read below.
            got[line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
        }
        long long now = std::stoll(got["Player.inventoryCount"]);
        // Drops are heard as a gain or as a full bag, and those that did not stay in the bag count
        // as disassembled. With 30 gains, 5 full-bag messages and a bag grown from 40 to 50, 10
        // are kept and 30 + 5 - 10 = 25 disassembled.
        hours.push_back({hour, Big(got["Player.playerLevel"]), Big(got["Player.playerGold"]),
                         Big(got["Player.palayerstar"]), now - bag, intoBag + fullBag - (now - bag), deaths});
        bag = now;
    }
    return hours;
}

// The stored values are compared before the scripted run starts, so nothing that run may write can
// be put down to the simulator.
TEST_P(Simulation, TheRowsAreThoseOfAScriptedRunOfTheSameLengthAndTheSaveIsNeverWritten) {
    std::map<std::string, std::string> before = Stored();
    std::ostringstream out, err;
    ASSERT_EQ(Simulator::Run(Options(AppOptions::Mode::Simulate), out, err), AppOptions::EXIT_OK)
        << err.str();
    EXPECT_EQ(Stored(), before) << "the simulator plays a copy";

    std::vector<Simulator::Hour> scripted = ScriptedHours(Options(AppOptions::Mode::Script));
    std::string expected = Simulator::Heading() + "\n";
    for (const Simulator::Hour& hour : scripted) {
        expected += Simulator::Row(hour) + "\n";
        // Two columns of zeros would match without proving anything, so each save has to make its
        // own column move.
        EXPECT_GT(hour.*GetParam().tried, 0) << "the save tries its column";
    }
    std::string printed = out.str();
    // The summary starts at the last "1 小时后"; all that is printed before it must be exactly the
    // heading and the rows.
    EXPECT_EQ(printed.substr(0, printed.rfind("1 小时后")), expected);
    // The stones go by the name the screens give them, in the heading and in the summary.
    EXPECT_EQ(Simulator::Heading(), "小时\t等级\t金币\t升星石\t保留装备\t分解装备\t死亡");
    EXPECT_NE(printed.find("，升星石 "), std::string::npos) << printed;
    EXPECT_NE(err.str().find("idle-rpg: simulated 1 hour(s) of 玩家 in "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Simulation, Simulation,
    testing::Values(Played{"a filling bag", SampleSaves::FillingBag, &Simulator::Hour::disassembled},
                    Played{"gold past a double", RichFillingBag, &Simulator::Hour::disassembled},
                    Played{"a losing fight", SampleSaves::Losing, &Simulator::Hour::deaths}),
    NameFromWhat());

TEST_P(Simulation, AnAccountThatIsNotThereOrASaveThatCannotBeReadIsRefused) {
    AppOptions options = Options(AppOptions::Mode::Simulate);
    options.account = "无名";
    std::ostringstream out, err;
    EXPECT_EQ(Simulator::Run(options, out, err), AppOptions::EXIT_FAILED);
    EXPECT_EQ(err.str(), "idle-rpg: no local account 无名 in " + dir.string() + "\n");
    {
        // The block closes the store before the simulator opens the same file. The new save breaks
        // off after its colon, so it is not valid JSON.
        std::string error;
        std::unique_ptr<SqlitePrefs> store = SqlitePrefs::Open((dir / "prefs.sqlite3").string(), error);
        store->SetString(id, "{\"playerLevel\":");
        store->Save();
    }
    err.str("");
    EXPECT_EQ(Simulator::Run(Options(AppOptions::Mode::Simulate), out, err), AppOptions::EXIT_FAILED);
    EXPECT_TRUE(err.str().starts_with("idle-rpg: the save of 玩家 cannot be read: ")) << err.str();
    // The output is not cleared between the two runs, so this covers both: a refused run prints no
    // part of the table.
    EXPECT_TRUE(out.str().empty());
}

}  // namespace
