// What the item detail's actions cost: the next upgrade in gold and the next star-up in star stones,
// priced from the item alone.
#pragma once

#include "core/BigInt.h"

class Equipment;

class UpgradeCosts {
public:
    // level × 100 × (upgradeLevel + 1) × 10^rarity gold.
    static BigInt UpgradeCost(const Equipment& item);
    // ascendinglevel + 1 star stones.
    static BigInt UpgradeStarCost(const Equipment& item);
};
