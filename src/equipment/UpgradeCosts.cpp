#include "equipment/UpgradeCosts.h"

#include <cmath>

#include "equipment/Equipment.h"

// The power is worked out in double precision, which is exact for every rarity there is.
BigInt UpgradeCosts::UpgradeCost(const Equipment& item) {
    BigInt rarityFactor(std::pow(10.0, static_cast<double>(item.rarity)));
    return item.level * 100 * (item.upgradeLevel + 1) * rarityFactor;
}

BigInt UpgradeCosts::UpgradeStarCost(const Equipment& item) {
    return item.ascendinglevel + 1;
}
