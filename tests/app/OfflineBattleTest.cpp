// 离线战斗 played by the runners: the time away fought at sign-in ends in the very game a script
// leaves that signs in without time away and plays as long frame by frame, down to the random
// generator and the clock; and each runner plays it in its own way.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>

#include "app/ChildProcess.h"
#include "app/GameApp.h"
#include "app/HeadlessRunner.h"
#include "app/ScriptRunner.h"
#include "app/ScriptView.h"
#include "app/Simulation.h"
#include "battle/BattleSystem.h"
#include "core/Clock.h"
#include "core/Prefs.h"
#include "core/ProgressBar.h"
#include "core/Random.h"
#include "core/StaticFields.h"
#include "idle/OnLineMgr.h"
#include "platform/ScratchPrefs.h"
#include "platform/SqlitePrefs.h"
#include "player/Player.h"
#include "save/GameData.h"
#include "save/GameDataJson.h"
#include "support/CaseName.h"
#include "support/SampleSaves.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* NAME = "玩家";
constexpr long long AWAY_SECONDS = 60 * 60;
// Long after any machine's clock: the start before the script has no time away to fight.
const TimePoint LEFT = std::chrono::sys_days{std::chrono::year{2099} / 1 / 1} + std::chrono::hours{8};

// A script's view that draws nothing: with it the runner plays every frame, as in the window.
class EveryFrame : public ScriptView {
public:
    void ShowFrame() override {}
    bool SaveScreenshot(const std::string&, std::string& error) override {
        error = "no window";
        return false;
    }
    void ShowScene(Scene&) override {}
};

std::string Iso(TimePoint moment) {
    return Clock::IsoText({moment, SystemClock().UtcOffsetSeconds(moment)});
}

// Finds are named at random, from the system: the same find has another name in another run.
std::string WithoutNames(const std::string& save) {
    return std::regex_replace(save, std::regex(R"("id":"[0-9a-f-]{36}")"), R"("id":"…")");
}

// The game a run leaves: the save and the exit record it keeps, what the save does not hold (the
// fight's timers to the bit, the health of both sides, the earnings' windows, the clock the battle
// last read), and the next number the random generator draws.
struct Left {
    std::string save;
    std::string exitRecord;
    std::string moment;
    int32_t nextDraw = 0;
};

std::string Moment(const Scene& scene) {
    const BattleSystem& battle = *BattleSystem::instance;
    const auto& earnings = *scene.FindObjectOfType<OnLineMgr>();
    return fmt::format("battle {:a} {:a} {:a} health {} {} earnings {:a} {:a} [{}] [{}] clock {}",
                       battle.playerAttackTimer, battle.monsterAttackTimer, battle.minuteTimer,
                       Player::playerCurrentHealth.ToString(),
                       battle.currentMonster->currentHealth.ToString(), earnings.tempTime,
                       earnings.currentTime, OnLineMgr::WindowText(earnings.minuteAllGoldValue),
                       OnLineMgr::WindowText(earnings.minuteAllExpValue), Player::lastOnlineTime.ToString());
}

struct Who {
    const char* what;
    std::string (*save)();
};

// A new player's save.
std::string NewPlayer() {
    GameData data;
    data.playerLevel = 1;
    data.playerMaxExp = 1000;
    data.monsterType = "Normal";
    data.monsterRank = "Minion";
    return GameDataJson::Write(data);
}

// That save with 离线战斗 on.
std::string Fighting(const std::string& save) {
    GameData data;
    std::string error;
    EXPECT_TRUE(GameDataJson::Read(save, data, error)) << error;
    data.offlineBattle = true;
    return GameDataJson::Write(data);
}

// Makes `store` hold the account signed in with that save, left at `left` at 7 gold and 3 experience
// a minute; answers its union identifier.
std::string LeftAt(Prefs& store, const std::string& save, TimePoint left) {
    std::string id = SampleSaves::SignedIn(store, NAME, save);
    store.SetString("Time" + id, "{\"ExitGameTime\":\"" + Iso(left) + "\",\"avgGold\":7,\"avgExp\":3}");
    EXPECT_TRUE(store.Save());
    return id;
}

// A folder of the test's own, gone after it.
class TimeAwayRun : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("idle-rpg-offline-battle-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "left");
    }
    void TearDown() override { fs::remove_all(dir); }
    // The account in the data folder dir/left, with that save, left at `left`.
    void DataFolder(const std::string& save, TimePoint left) {
        std::string error;
        std::unique_ptr<SqlitePrefs> store =
            SqlitePrefs::Open((dir / "left" / "prefs.sqlite3").string(), error);
        ASSERT_TRUE(store) << error;
        id = LeftAt(*store, save, left);
    }

    fs::path dir;
    std::string id;
};

// The data folder holds the account with the save of the case, 离线战斗 on, left at LEFT; each run
// plays on a copy of it.
class TimeAwayFought : public TimeAwayRun, public testing::WithParamInterface<Who> {
protected:
    void SetUp() override {
        TimeAwayRun::SetUp();
        saveLeft = Fighting(GetParam().save());
        DataFolder(saveLeft, LEFT);
    }

    // Plays the script on a copy of the data folder (every frame with a view) and tells what it leaves.
    Left Run(const std::string& copy, const std::string& script, ScriptView* view = nullptr) {
        fs::copy(dir / "left", dir / copy);
        ResetGameState();
        AppOptions options;
        options.mode = AppOptions::Mode::Script;
        options.dataDir = (dir / copy).string();
        options.account = NAME;
        Left left;
        GameApp app(options);
        EXPECT_TRUE(app.Ok()) << app.Error();
        std::ostringstream out, err;
        ScriptRunner runner(app, out, err);
        if (view) {
            runner.UseView(view);
        }
        std::istringstream in(script);
        EXPECT_EQ(runner.Run(in), 0) << err.str();
        left.moment = Moment(app.GetScene());
        left.nextDraw = Random::Range(0, 1 << 30);
        Prefs& store = *app.GetServices().prefs;
        left.save = WithoutNames(store.GetString(id));
        left.exitRecord = store.GetString("Time" + id);
        return left;
    }

    std::string saveLeft;
};

// The fight jumps over the frames in which nothing happens and its clock stands at the time away;
// the script plays every frame from the moment the game was left, its clock moving with them.
TEST_P(TimeAwayFought, EndsInTheGameAScriptPlayingEveryFrameOfTheSameTimeLeaves) {
    uint64_t frames = AWAY_SECONDS * 60;
    auto frame = std::chrono::duration_cast<TimePoint::duration>(
        std::chrono::duration<double>(static_cast<float>(Scene::FRAME_SECONDS)));
    TimePoint end = LEFT + frame * static_cast<TimePoint::rep>(frames);

    Left fought = Run("fought", "seed 5\nclock " + Iso(end) + "\ncrash\n");
    EveryFrame everyFrame;
    Left played =
        Run("played",
            "seed 5\nclock " + Iso(LEFT) + "\ncrash\nadvance " + std::to_string(AWAY_SECONDS) + "\nquit\n",
            &everyFrame);

    EXPECT_EQ(fought.save, played.save);
    EXPECT_EQ(fought.exitRecord, played.exitRecord);
    EXPECT_EQ(fought.moment, played.moment);
    EXPECT_EQ(fought.nextDraw, played.nextDraw) << "the random generator drew as often";
    EXPECT_NE(fought.save, WithoutNames(saveLeft)) << "the time away was fought";
    EXPECT_NE(fought.exitRecord.find(Iso(end)), std::string::npos) << fought.exitRecord;
}

INSTANTIATE_TEST_SUITE_P(Saves, TimeAwayFought,
                         testing::Values(Who{"a new player", NewPlayer},
                                         Who{"mid game with filters on", SampleSaves::MidGame},
                                         Who{"a bag that fills", SampleSaves::FillingBag}),
                         NameFromWhat());

// A headless run fights the time away before its own play and tells of it in one line, not with
// every blow of it.
TEST_F(TimeAwayRun, AHeadlessRunFightsTheTimeAwayFirstAndPrintsOneLineOfIt) {
    DataFolder(Fighting(NewPlayer()), std::chrono::system_clock::now() - std::chrono::minutes(30));
    ChildProcess program(
        {"--headless", "--fast", "--seconds", "3", "--data-dir", (dir / "left").string(), "--account", NAME});
    ASSERT_EQ(program.Wait(), 0) << program.Err();
    EXPECT_NE(program.Err().find("idle-rpg: fighting the time away first (离线战斗)\n"), std::string::npos)
        << program.Err();
    const std::string& out = program.Out();
    // Thirty minutes, and the seconds the program took to start on a busy machine.
    std::smatch found;
    ASSERT_TRUE(std::regex_search(out, found, std::regex("离线战斗：离开30分钟([0-9]+秒)?，击杀 ")))
        << out.substr(0, 2000);
    size_t line = static_cast<size_t>(found.position(0));
    EXPECT_EQ(out.find("离线战斗：", line + 1), std::string::npos) << "once";
    // Three seconds of play after it: a kill or two, not the half hour's hundreds.
    size_t kills = 0;
    for (size_t at = out.find("怪物被击败！"); at != std::string::npos;
         at = out.find("怪物被击败！", at + 1)) {
        ++kills;
    }
    EXPECT_LE(kills, 3u) << out.substr(0, 2000);
}

// A script's window that notes, at each frame drawn while the time away is fought, where the welcome
// back's bar stands.
class Bars : public ScriptView {
public:
    explicit Bars(GameApp& app) : app(app) {}
    void ShowFrame() override {
        ++shown;
        if (app.TimeAwayWaiting()) {
            SceneObject* bar = app.GetScene().FindObject("awayProgress");
            seen.push_back(bar->ActiveInHierarchy() ? bar->GetComponent<ProgressBar>()->Value() : -1.0f);
        }
    }
    bool SaveScreenshot(const std::string&, std::string&) override { return false; }
    void ShowScene(Scene&) override {}

    GameApp& app;
    size_t shown = 0;
    std::vector<float> seen;
};

// In the window the fight goes a slice of a frame's time at a time, each drawn with the welcome
// back's bar where the fight has got to, and the script goes on once it is over.
TEST_F(TimeAwayRun, TheWindowFightsTheTimeAwayASliceAtATimeEachDrawnWithItsBar) {
    DataFolder(Fighting(NewPlayer()), LEFT);
    ResetGameState();
    AppOptions options;
    options.mode = AppOptions::Mode::Script;
    options.dataDir = (dir / "left").string();
    options.account = NAME;
    GameApp app(options);
    ASSERT_TRUE(app.Ok()) << app.Error();
    std::ostringstream out, err;
    ScriptRunner runner(app, out, err);
    Bars view(app);
    runner.UseView(&view);
    std::istringstream script("clock " + Iso(LEFT + std::chrono::days(2)) +
                              "\ncrash\nget Player.playerLevel\n");
    ASSERT_EQ(runner.Run(script), 0) << err.str();
    // Two days are many slices of a frame's time on any machine.
    ASSERT_GT(view.seen.size(), 2u);
    EXPECT_TRUE(std::is_sorted(view.seen.begin(), view.seen.end())) << "the bar only grows";
    EXPECT_GT(view.seen.front(), 0.0f);
    EXPECT_LT(view.seen.back(), 1.0f);
    EXPECT_EQ(view.shown, view.seen.size() + 1) << "the last slice's frame shows the fight over";
    EXPECT_NE(out.str(), "Player.playerLevel=1\n") << "the script goes on after the fight";
}

// The simulator's copy signs in as the game does: with 离线战斗 on it fights its time away first,
// and its first hour is the hour after that.
TEST_F(TimeAwayRun, TheSimulatorFightsTheTimeAwayBeforeItsFirstHour) {
    ScratchPrefs store;
    LeftAt(store, Fighting(NewPlayer()), LEFT - std::chrono::hours(2));
    ResetGameState();
    Simulation game(store, NAME, 3, LEFT);
    const std::string& fought = BattleSystem::instance->BattleLogs().front();
    EXPECT_NE(fought.find("离线战斗：离开2小时，"), std::string::npos) << fought;
    BigInt level = Player::playerLevel;
    EXPECT_GT(level, 1);
    std::optional<Simulator::Hour> hour = game.PlayHour({});
    ASSERT_TRUE(hour);
    EXPECT_EQ(hour->hour, 1);
    EXPECT_GE(hour->level, level);
}

}  // namespace
