// Rebuilding the equipment totals with a full set of six worn items from two sets, as after every
// equip, unequip, upgrade and star-up; the equipment screen's upgrade-all repeats it per step.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/StaticFields.h"
#include "equipment/Equipment.h"
#include "player/Player.h"

namespace {

void WearSixItemsOfTwoSets() {
    ResetGameState();
    for (int slot = 0; slot < 6; ++slot) {
        auto item = std::make_shared<Equipment>();
        item->type = static_cast<EquipmentType>(slot);
        item->rarity = static_cast<EquipmentRarity>(slot);
        item->level = 5000;
        item->health = 45000;
        item->defense = 5000;
        item->attack = 15000;
        item->upgradeLevel = 40;
        item->ascendinglevel = 5;
        item->isSetItem = true;
        item->setType = slot < 3 ? MonsterType::Damage : MonsterType::Gold;
        item->subAttribute = EquipmentAttributeType::LifeSteal;
        item->LifeSteal = 30;
        Player::equippedItems[item->type] = item;
    }
}

void BM_UpdatePlayerStats(benchmark::State& state) {
    WearSixItemsOfTwoSets();
    for (auto _ : state) {
        Player::UpdatePlayerStats();
        benchmark::DoNotOptimize(Player::additionalAttack);
    }
    ResetGameState();
}

}  // namespace

BENCHMARK(BM_UpdatePlayerStats);
