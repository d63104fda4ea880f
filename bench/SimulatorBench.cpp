// The simulator's game, as `idle-rpg --simulate` plays it on a store in memory: a day and a year of
// play for a new player, one some way in with filters on, and one whose bag fills, from sign-in to
// the last hour's row.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>

#include "app/Simulation.h"
#include "platform/ScratchPrefs.h"
#include "support/SampleSaves.h"

namespace {

constexpr const char* NAME = "玩家";

std::optional<std::string> SaveOf(int64_t player) {
    switch (player) {
        case 1:
            return SampleSaves::MidGame();
        case 2:
            return SampleSaves::FillingBag();
        default:
            return std::nullopt;
    }
}

// Arguments: the player (0 new, 1 mid game with filters, 2 a bag that fills) and the hours.
void BM_SimulatedHours(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ScratchPrefs store;
        SampleSaves::SignedIn(store, NAME, SaveOf(state.range(0)));
        state.ResumeTiming();
        Simulation game(store, NAME, 1, std::chrono::system_clock::now());
        for (int64_t hour = 0; hour < state.range(1); ++hour) {
            benchmark::DoNotOptimize(game.PlayHour({}));
        }
    }
}
BENCHMARK(BM_SimulatedHours)
    ->ArgsProduct({{0, 1, 2}, {24}})
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimulatedHours)->ArgsProduct({{0, 1, 2}, {24 * 365}})->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
