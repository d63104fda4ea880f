// The whole game scene on in-memory services and fresh class-wide state: what the tests and the
// benchmarks that play the real game start from. The account service has an account unless a
// test takes it away, so the game signs in as soon as the scene is built.
#pragma once

#include <cstdint>
#include <optional>

#include "core/Scene.h"
#include "support/TestServices.h"

class GameSceneFixture {
public:
    // Everything class-wide back to a new game's start, and the engine's draws seeded when a seed
    // is given (otherwise they go on as they stand).
    explicit GameSceneFixture(std::optional<uint32_t> seed = std::nullopt);
    GameSceneFixture(const GameSceneFixture&) = delete;
    GameSceneFixture& operator=(const GameSceneFixture&) = delete;

    // Builds the game scene; Start builds it and plays its first frame.
    void Build();
    void Start();
    void Frames(int count, float seconds = Scene::FRAME_SECONDS);

    TestServices services;
    Scene scene{services.record};
};
