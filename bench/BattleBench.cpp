// Frames of the real game scene: one where nobody attacks, one with a monster attack
// (status display rebuilt), one with a whole kill, and a kill that drops an item.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "battle/BattleSystem.h"
#include "core/Random.h"
#include "core/Scene.h"
#include "core/StaticFields.h"
#include "equipment/Equipment.h"
#include "monster/Monster.h"
#include "platform/LogFile.h"
#include "player/Player.h"
#include "scene/GameScene.h"
#include "support/TestServices.h"

namespace {
constexpr float FRAME = Scene::FRAME_SECONDS;

// The game as it runs: scene built and started, the engine log going to a file.
struct RunningGame {
    RunningGame() : logFile((std::filesystem::temp_directory_path() / "idle-rpg-bench.log").string()) {
        ResetGameState();
        Random::InitState(7);
        scene.AddScene(GAME_SCENE, BuildGameScene);
        scene.LoadSceneNow(GAME_SCENE);
        scene.Tick(FRAME);
        battle = BattleSystem::instance;
        for (int i = 0; i < BattleSystem::MAX_LOG_COUNT; ++i) {
            battle->AddBattleLogWithSmartColors(
                "玩家对怪物造成了 <color=red>100.00</color> 点伤害，怪物剩余生命: 900.00",
                LogType::PlayerDamage);
        }
    }
    ~RunningGame() { std::filesystem::remove(std::filesystem::temp_directory_path() / "idle-rpg-bench.log"); }

    LogFile logFile;
    TestServices services;
    Scene scene{services.record};
    BattleSystem* battle = nullptr;
};

void BM_FrameWithoutAttack(benchmark::State& state) {
    RunningGame game;
    for (auto _ : state) {
        game.battle->playerAttackTimer = 0;
        game.battle->monsterAttackTimer = 0;
        game.battle->minuteTimer = 0;
        game.scene.Tick(FRAME);
    }
}
BENCHMARK(BM_FrameWithoutAttack);

void BM_FrameWithMonsterAttack(benchmark::State& state) {
    RunningGame game;
    for (auto _ : state) {
        game.battle->playerAttackTimer = 0;
        game.battle->monsterAttackTimer = game.battle->monsterAttackInterval;
        Player::playerCurrentHealth = Player::playerMaxHealth;
        game.scene.Tick(FRAME);
    }
}
BENCHMARK(BM_FrameWithMonsterAttack);

void BM_FrameWithKill(benchmark::State& state) {
    RunningGame game;
    for (auto _ : state) {
        game.battle->playerAttackTimer = game.battle->playerAttackInterval;
        game.battle->currentMonster->currentHealth = 1;
        game.scene.Tick(FRAME);
        Player::inventory.clear();
    }
}
BENCHMARK(BM_FrameWithKill);

void BM_FrameWithKillAndDropInto99Items(benchmark::State& state) {
    RunningGame game;
    Monster::zbxs = 1200;  // every Minion kill drops
    Player::inventory.assign(Player::MAX_INVENTORY_SIZE - 1, std::make_shared<Equipment>());
    for (auto _ : state) {
        game.battle->playerAttackTimer = game.battle->playerAttackInterval;
        game.battle->currentMonster->currentHealth = 1;
        game.scene.Tick(FRAME);
        Player::inventory.resize(Player::MAX_INVENTORY_SIZE - 1);
    }
}
BENCHMARK(BM_FrameWithKillAndDropInto99Items);
}  // namespace
