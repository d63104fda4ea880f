// A started game scene with the real battle panel, on a fresh player and fresh
// class-wide state, with draws taken from a seeded generator unless a test scripts them.
#pragma once

#include <gtest/gtest.h>

#include <deque>

#include "battle/BattleSystem.h"
#include "core/Clock.h"
#include "core/Format.h"
#include "core/ProgressBar.h"
#include "core/Random.h"
#include "core/Scene.h"
#include "core/Text.h"
#include "monster/Monster.h"
#include "player/Player.h"
#include "scene/GameScene.h"

// Hands out the draws a test lists, then falls back to the lowest value.
class ScriptedRandom : public RandomSource {
public:
    std::deque<int> ranges;
    std::deque<float> values;

    int Range(int min, int max) override {
        if (ranges.empty()) {
            return min;
        }
        int v = ranges.front();
        ranges.pop_front();
        return v < min || v >= max ? min : v;
    }
    float Value() override {
        if (values.empty()) {
            return 1.0f;
        }
        float v = values.front();
        values.pop_front();
        return v;
    }
};

class BattleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::Reset();
        Monster::Reset();
        BattleSystem::Reset();
        Random::InitState(1);
        scene.AddScene(GAME_SCENE, BuildGameScene);
        scene.LoadSceneNow(GAME_SCENE);
        scene.Tick(1.0f / 60);
        battle = BattleSystem::instance;
        ASSERT_NE(battle, nullptr);
    }
    void TearDown() override { Random::SetSource(nullptr); }

    // A monster that no hit of these tests can kill, with the given defense and attack.
    Monster& Dummy(const BigInt& defense, const BigInt& attack = 0) {
        Monster& monster = *battle->currentMonster;
        monster.defense = defense;
        monster.attack = attack;
        monster.maxHealth = monster.currentHealth = BigInt(1'000'000'000);
        return monster;
    }
    const std::string& TextOf(const char* name) {
        return scene.FindObject(name)->GetComponent<Text>()->GetText();
    }
    std::string NewestLog() { return battle->BattleLogs().front(); }

    Scene scene;
    BattleSystem* battle = nullptr;
};
