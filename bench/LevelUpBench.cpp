// A level-up from level 1 with 10^21, 10^100 and 10^400 experience: the levels worked out alone, and the
// whole level-up of the running game (stats, status display, both log lines).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "battle/BattleSystem.h"
#include "battle/ExperienceCurve.h"
#include "core/Scene.h"
#include "monster/Monster.h"
#include "platform/LogFile.h"
#include "player/Player.h"
#include "support/GameSceneFixture.h"

namespace {

BigInt Experience(const benchmark::State& state) {
    return BigInt::Pow(10, static_cast<int32_t>(state.range(0)));
}

void BM_LevelsOfExperience(benchmark::State& state) {
    ExperienceCurve::Progress start{1, Experience(state), 1000};
    for (auto _ : state) {
        benchmark::DoNotOptimize(ExperienceCurve::Spend(start));
    }
}
BENCHMARK(BM_LevelsOfExperience)->Arg(21)->Arg(100)->Arg(400);

// The game as it runs, the engine log going to a file.
struct RunningGame : GameSceneFixture {
    RunningGame() : GameSceneFixture(7), logFile(LogPath().string()) {
        Start();
        battle = BattleSystem::instance;
    }
    ~RunningGame() {
        std::filesystem::remove(LogPath());
        std::filesystem::remove(LogPath() += ".1");
    }
    static std::filesystem::path LogPath() {
        return std::filesystem::temp_directory_path() / "idle-rpg-levelup-bench.log";
    }

    LogFile logFile;
    BattleSystem* battle = nullptr;
};

void BM_UPJJ(benchmark::State& state) {
    RunningGame game;
    BigInt experience = Experience(state);
    for (auto _ : state) {
        Player::playerLevel = 1;
        Player::playerExp = experience;
        Player::playerMaxExp = 1000;
        game.battle->UPJJ();
    }
}
BENCHMARK(BM_UPJJ)->Arg(21)->Arg(100)->Arg(400);

}  // namespace
