// Frames of the real game scene: one where nobody attacks, one with a monster attack
// (status display rebuilt), one with a whole kill, and a kill that drops an item into a bag of 99.
// What a kill finds is sold through the equipment screen between frames, as a player would sell
// it, so that its row goes too and the screen keeps as many rows as the bag holds items; a kill's
// time is its frame's alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "battle/BattleSystem.h"
#include "core/Scene.h"
#include "equipment/Equipment.h"
#include "monster/Monster.h"
#include "platform/LogFile.h"
#include "player/Player.h"
#include "screens/EquipmentUI.h"
#include "screens/ItemDetailUI.h"
#include "support/GameSceneFixture.h"

namespace {
constexpr float FRAME = Scene::FRAME_SECONDS;

// The game as it runs: scene built and started, the engine log going to a file.
struct RunningGame : GameSceneFixture {
    RunningGame()
        : GameSceneFixture(7),
          logFile((std::filesystem::temp_directory_path() / "idle-rpg-bench.log").string()) {
        Start();
        battle = BattleSystem::instance;
        ui = EquipmentUI::Instance;
        detail = ui->itemDetail;
        for (int i = 0; i < BattleSystem::MAX_LOG_COUNT; ++i) {
            battle->AddBattleLogWithSmartColors(
                "玩家对怪物造成了 <color=red>100.00</color> 点伤害，怪物剩余生命: 900.00",
                LogType::PlayerDamage);
        }
    }
    ~RunningGame() { std::filesystem::remove(std::filesystem::temp_directory_path() / "idle-rpg-bench.log"); }

    // One kill frame, timed alone; then the finds beyond the first `kept` items are sold through the
    // screen and their rows let go.
    void KillFrame(size_t kept, benchmark::State& state) {
        battle->playerAttackTimer = battle->playerAttackInterval;
        battle->currentMonster->currentHealth = 1;
        auto start = std::chrono::steady_clock::now();
        scene.Tick(FRAME);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        while (Player::inventory.size() > kept) {
            EquipmentPtr found = Player::inventory.back();
            detail->Disassemble(found, *ui->EquipmentObjPairs.at(found));
        }
        battle->playerAttackTimer = 0;
        battle->monsterAttackTimer = 0;
        scene.Tick(0.0f);
    }

    LogFile logFile;
    BattleSystem* battle = nullptr;
    EquipmentUI* ui = nullptr;
    ItemDetailUI* detail = nullptr;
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
        game.KillFrame(0, state);
    }
}
BENCHMARK(BM_FrameWithKill)->UseManualTime();

void BM_FrameWithKillAndDropInto99Items(benchmark::State& state) {
    RunningGame game;
    Monster::zbxs = 1200;  // every Minion kill drops
    for (int i = 0; i < Player::MAX_INVENTORY_SIZE - 1; ++i) {
        Player::inventory.push_back(std::make_shared<Equipment>());
    }
    game.ui->UpdateUI();
    game.scene.Tick(0.0f);
    for (auto _ : state) {
        game.KillFrame(Player::MAX_INVENTORY_SIZE - 1, state);
    }
}
BENCHMARK(BM_FrameWithKillAndDropInto99Items)->UseManualTime();
}  // namespace
