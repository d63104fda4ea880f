// The sign-in of a game with 离线战斗 on after a day and after a week away, as the simulator's copy
// signs in (the game's own sign-in, on a store in memory): from building the scene to the fight of
// the time away saved, for a new player and one some way in with filters on.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/Simulation.h"
#include "idle/GoldExpInfo.h"
#include "platform/ScratchPrefs.h"
#include "platform/SystemClock.h"
#include "save/GameData.h"
#include "save/GameDataJson.h"
#include "support/SampleSaves.h"

namespace {

constexpr const char* NAME = "玩家";
const TimePoint SIGN_IN = std::chrono::sys_days{std::chrono::year{2026} / 12 / 30} + std::chrono::hours{10};

// A new player (0) or one some way in (1), with 离线战斗 on. The sample's finds go unnamed: the
// game's reader refuses the names it gives them.
std::string FightingSave(int64_t player) {
    GameData data;
    data.playerLevel = 1;
    data.playerMaxExp = 1000;
    data.monsterType = "Normal";
    data.monsterRank = "Minion";
    if (player == 1) {
        std::string error;
        GameDataJson::Read(SampleSaves::MidGame(), data, error);
    }
    data.offlineBattle = true;
    return GameDataJson::Write(data);
}

// Arguments: the player (0 new, 1 mid game with filters) and the days away.
void BM_SignInFightingTheTimeAway(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ScratchPrefs store;
        std::string id = SampleSaves::SignedIn(store, NAME, FightingSave(state.range(0)));
        GoldExpInfo left;
        TimePoint exit = SIGN_IN - std::chrono::days(state.range(1));
        left.ExitGameTime = {exit, SystemClock().UtcOffsetSeconds(exit)};
        store.SetString("Time" + id, left.ToJson());
        state.ResumeTiming();
        Simulation game(store, NAME, 1, SIGN_IN);
        benchmark::DoNotOptimize(game.SaveDocument());
    }
}
BENCHMARK(BM_SignInFightingTheTimeAway)
    ->ArgsProduct({{0, 1}, {1, 7}})
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
