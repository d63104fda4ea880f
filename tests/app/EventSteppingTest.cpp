// Event stepping against playing every frame: a whole day of the simulator's game, for players at
// different points of the game, ends hour by hour in the same game to the last bit of every timer.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/Simulation.h"
#include "battle/BattleSystem.h"
#include "core/Scene.h"
#include "core/Text.h"
#include "idle/OnLineMgr.h"
#include "platform/ScratchPrefs.h"
#include "save/AutoSaveSystem.h"
#include "save/GameData.h"
#include "save/GameDataJson.h"
#include "support/CaseName.h"
#include "support/SampleSaves.h"

namespace {

constexpr const char* NAME = "玩家";
constexpr uint32_t SEED = 11;
constexpr int HOURS = 24;
const TimePoint START = std::chrono::sys_days{std::chrono::year{2026} / 12 / 30} + std::chrono::hours{10};

// What a frame leaves beside the save: the clocks and timers (to the bit), the earnings windows,
// and the texts of the battle screen.
std::string Moment(const Scene& scene) {
    const BattleSystem& battle = *BattleSystem::instance;
    const auto& save = *scene.FindObjectOfType<AutoSaveSystem>();
    const auto& earnings = *scene.FindObjectOfType<OnLineMgr>();
    std::string moment =
        fmt::format("time {:a} frames {} battle {:a} {:a} {:a} save {:a} {:a} earnings {:a} {:a} [{}] [{}]\n",
                    scene.Time(), scene.FrameCount(), battle.playerAttackTimer, battle.monsterAttackTimer,
                    battle.minuteTimer, save.saveTimer, save.backupTimer, earnings.tempTime,
                    earnings.currentTime, OnLineMgr::WindowText(earnings.minuteAllGoldValue),
                    OnLineMgr::WindowText(earnings.minuteAllExpValue));
    for (const Text* text : {battle.uiText_BattleLog, battle.uiText_PlayerLevel, battle.uiText_MonsterLevel,
                             battle.uiText_PlayerHealth, earnings.m_MinuteTxt}) {
        moment += text->GetText() + "\n";
    }
    return moment;
}

// Finds are named at random, from the system: the same find has another name in another run.
std::string WithoutNames(std::string save) {
    return std::regex_replace(save, std::regex(R"("id":"[0-9a-f-]{36}")"), R"("id":"…")");
}

// Equal texts, or where they part, told briefly: a day's texts are long.
testing::AssertionResult Same(const std::string& stepped, const std::string& everyFrame) {
    auto [at, _] = std::mismatch(stepped.begin(), stepped.end(), everyFrame.begin(), everyFrame.end());
    if (at == stepped.end() && stepped.size() == everyFrame.size()) {
        return testing::AssertionSuccess();
    }
    size_t offset = static_cast<size_t>(at - stepped.begin());
    size_t from = offset > 80 ? offset - 80 : 0;
    return testing::AssertionFailure()
           << "they part at byte " << offset << ":\nstepped:     ..." << stepped.substr(from, 200)
           << "\nevery frame: ..." << everyFrame.substr(from, 200);
}

struct Day {
    std::vector<std::string> hours;  // each hour's row and the moment it ended in
    std::string save;
};

Day PlayADay(const std::optional<std::string>& save, FastForward::Stepping stepping) {
    ScratchPrefs store;
    SampleSaves::SignedIn(store, NAME, save);
    Simulation game(store, NAME, SEED, START, stepping);
    Day day;
    for (int hour = 1; hour <= HOURS; ++hour) {
        std::optional<Simulator::Hour> row = game.PlayHour({});
        EXPECT_TRUE(row);
        day.hours.push_back(row ? Simulator::Row(*row) + "\n" + Moment(game.GetScene()) : "(stopped)");
    }
    day.save = WithoutNames(game.SaveDocument());
    return day;
}

struct Who {
    const char* what;
    std::optional<std::string> (*save)();
};

class SteppedDay : public testing::TestWithParam<Who> {};

TEST_P(SteppedDay, EndsEachHourInTheGameThatPlayingEveryFrameLeaves) {
    Day everyFrame = PlayADay(GetParam().save(), FastForward::Stepping::EveryFrame);
    Day stepped = PlayADay(GetParam().save(), FastForward::Stepping::Events);
    ASSERT_EQ(stepped.hours.size(), everyFrame.hours.size());
    for (size_t hour = 0; hour < stepped.hours.size(); ++hour) {
        EXPECT_TRUE(Same(stepped.hours[hour], everyFrame.hours[hour])) << "hour " << hour + 1;
    }
    EXPECT_TRUE(Same(stepped.save, everyFrame.save));
    EXPECT_NE(stepped.hours.front(), stepped.hours.back()) << "the day is played";
}

// A sample the game's reader refused would play a new player under another name.
TEST(SampleSaves, EachIsASaveTheGameReads) {
    for (std::string (*made)() : {SampleSaves::MidGame, SampleSaves::FillingBag, SampleSaves::Losing}) {
        GameData data;
        std::string error;
        EXPECT_TRUE(GameDataJson::Read(made(), data, error)) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Saves, SteppedDay,
    testing::Values(Who{"a new player", [] { return std::optional<std::string>(); }},
                    Who{"mid game with filters on", [] { return std::optional(SampleSaves::MidGame()); }},
                    Who{"a bag that fills", [] { return std::optional(SampleSaves::FillingBag()); }},
                    Who{"a losing fight", [] { return std::optional(SampleSaves::Losing()); }}),
    NameFromWhat());

}  // namespace
