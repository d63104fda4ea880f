// A started game scene with the real battle panel, on a fresh player and fresh
// class-wide state, with draws taken from a seeded generator unless a test scripts them.
#pragma once

#include <gtest/gtest.h>

#include "battle/BattleSystem.h"
#include "core/Format.h"
#include "core/ProgressBar.h"
#include "core/Random.h"
#include "core/Scene.h"
#include "core/Text.h"
#include "monster/Monster.h"
#include "player/Player.h"
#include "support/GameSceneFixture.h"
#include "support/ScriptedRandom.h"

class BattleTest : public ::testing::Test, protected GameSceneFixture {
protected:
    BattleTest() : GameSceneFixture(1) {}
    void SetUp() override {
        Start();
        battle = BattleSystem::instance;
        ASSERT_NE(battle, nullptr);
    }
    // Draws come from draws until the test ends or sets another source.
    void UseDraws(RandomSource& draws) { services.record.random = &draws; }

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

    BattleSystem* battle = nullptr;
};
