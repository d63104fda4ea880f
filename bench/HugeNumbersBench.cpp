// The battle with a gold of a million digits: a frame with a monster attack redraws the status
// display, which must read the number's leading digits without writing all of them.
#include <benchmark/benchmark.h>

#include "battle/BattleSystem.h"
#include "core/Scene.h"
#include "core/StaticFields.h"
#include "monster/Monster.h"
#include "player/Player.h"
#include "scene/GameScene.h"
#include "support/TestServices.h"

namespace {

void BM_FrameWithAMonsterAttackAndAMillionDigitGold(benchmark::State& state) {
    ResetGameState();
    TestServices services;
    Scene scene{services.record};
    scene.AddScene(GAME_SCENE, BuildGameScene);
    scene.LoadSceneNow(GAME_SCENE);
    scene.Tick(Scene::FRAME_SECONDS);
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
