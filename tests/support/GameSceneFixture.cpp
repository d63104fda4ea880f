/*
 * Resets the shared game state and registers the game scene, which Build loads and Frames ticks.
 */
#include "support/GameSceneFixture.h"

#include "core/Random.h"
#include "core/StaticFields.h"
#include "scene/GameScene.h"

GameSceneFixture::GameSceneFixture(std::optional<uint32_t> seed) {
    ResetGameState();
    if (seed) {
        Random::InitState(*seed);
    }
    scene.AddScene(GAME_SCENE, BuildGameScene);
}

void GameSceneFixture::Build() {
    scene.LoadSceneNow(GAME_SCENE);
}

void GameSceneFixture::Start() {
    Build();
    Frames(1);
}

// Each tick gets the same step: Frames(10, 0.5f) makes ten ticks of half a second.
void GameSceneFixture::Frames(int count, float seconds) {
    for (int i = 0; i < count; ++i) {
        scene.Tick(seconds);
    }
}
