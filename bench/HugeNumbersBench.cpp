// The battle with a gold of a million digits: a frame with a monster attack redraws the status
// display, which must read the number's leading digits without writing all of them.
#include <benchmark/benchmark.h>

#include "battle/BattleSystem.h"
#include "core/Scene.h"
#include "core/StaticFields.h"
#include "monster/Monster.h"
#include "player/Player.h"
#include "support/GameSceneFixture.h"

namespace {

void BM_FrameWithAMonsterAttackAndAMillionDigitGold(benchmark::State& state) {
    GameSceneFixture game;
    game.Start();
    Scene& scene = game.scene;
    BattleSystem& battle = *BattleSystem::instance;
    Player::playerGold = BigInt::Pow(10, 1'000'000) - 1;
    battle.currentMonster->maxHealth = battle.currentMonster->currentHealth = BigInt::Pow(10, 30);
    battle.currentMonster->attack = 0;
    for (auto _ : state) {
        battle.monsterAttackTimer = battle.monsterAttackInterval;
        battle.playerAttackTimer = 0;
        scene.Tick(Scene::FRAME_SECONDS);
        Player::playerCurrentHealth = Player::playerMaxHealth;
    }
    ResetGameState();
}
BENCHMARK(BM_FrameWithAMonsterAttackAndAMillionDigitGold)->Unit(benchmark::kMicrosecond);

}  // namespace
