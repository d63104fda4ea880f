// 离线战斗 played by the runners: the time away fought at sign-in ends in the very game a script
// leaves that signs in without time away and plays as long frame by frame, down to the random
// generator and the clock; and each runner plays it in its own way.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "app/GameApp.h"
#include "app/HeadlessRunner.h"
#include "app/ScriptRunner.h"
#include "app/ScriptView.h"
#include "battle/BattleSystem.h"
#include "core/Prefs.h"
#include "core/Random.h"
#include "core/StaticFields.h"
#include "idle/GoldExpInfo.h"
#include "idle/OnLineMgr.h"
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
    return GoldExpInfo::IsoText({moment, SystemClock().UtcOffsetSeconds(moment)});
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

// The sample saves name their finds in a way of their own, which the game's reader refuses: here they
// go unnamed, as the game's own finds may.
std::string Readable(const std::string& save) {
    return std::regex_replace(save, std::regex(R"("id":"sample-[^"]*")"), R"("id":null)");
}

// A new player's save.
std::string NewPlayer() {
    GameData data;
    data.playerLevel = 1;
    data.playerMaxExp = 1000;
    data.monsterType = "Normal";
    data.monsterRank = "Minion";
    return GameDataJson::Write(data);
}

// A data folder holding the account with that save, 离线战斗 on, and the exit record of LEFT; each
// run plays on a copy of it.
class TimeAwayFought : public testing::TestWithParam<Who> {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("idle-rpg-offline-battle-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "left");
        std::string error;
        std::unique_ptr<SqlitePrefs> store =
            SqlitePrefs::Open((dir / "left" / "prefs.sqlite3").string(), error);
        ASSERT_TRUE(store) << error;
        GameData data;
        ASSERT_TRUE(GameDataJson::Read(Readable(GetParam().save()), data, error)) << error;
        data.offlineBattle = true;
        saveLeft = GameDataJson::Write(data);
        id = SampleSaves::SignedIn(*store, NAME, saveLeft);
        store->SetString("Time" + id, "{\"ExitGameTime\":\"" + Iso(LEFT) + "\",\"avgGold\":7,\"avgExp\":3}");
        ASSERT_TRUE(store->Save());
    }
    void TearDown() override { fs::remove_all(dir); }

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

    fs::path dir;
    std::string id;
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

}  // namespace
