/*
 * Defines the player's class-wide state with its new-game values, and the small reads around it.
 * Numbers live in static BigInt fields, items in two containers of shared pointers. One table ties
 * the number fields to their names, and lookup by name goes through it. The side-attribute totals
 * are stored raw and held within 0..100 when read, so a stored total may lie outside that range.
 * Definition order matters here: statics in one source file start from top to bottom, and the
 * table must come after the fields it points at.
 */
#include "player/Player.h"

#include <algorithm>
#include <utility>

#include "equipment/Equipment.h"

// An unknown name gives nullptr, so callers must check before writing. The pointer leads to the
// live field, not a copy. std::get relies on each entry being a BigInt; an entry of another type
// would throw.
BigInt* Player::FieldByName(std::string_view name) {
    const FieldRef* field = fields.Find(name);
    return field ? std::get<BigInt*>(*field) : nullptr;
}

EquipmentPtr Player::GetEquipmentByEquipmentType(EquipmentType type) {
    // find leaves the map alone, whereas operator[] would add an empty slot for a type that is not
    // worn.
    auto found = equippedItems.find(type);
    return found == equippedItems.end() ? nullptr : found->second;
}

// As a float held within 0..100 and truncated back: for whole numbers that is the number held within
// 0..100, which needs no float at all.
BigInt Player::Clamped(const BigInt& stored) {
    // For example, -5 reads as 0, 37 as 37 and 250 as 100.
    if (stored <= 0) {
        return 0;
    }
    return stored >= 100 ? BigInt(100) : stored;
}

int32_t Player::ClampedPercent(const BigInt& stored) {
    if (stored <= 0) {
        return 0;
    }
    // Only 1..99 gets this far, so narrowing an arbitrarily large number to 32 bits loses nothing.
    return stored >= 100 ? 100 : static_cast<int32_t>(stored.Value().get_si());
}

std::array<int32_t, 6> Player::SidePercentages() {
    // Callers tell the six apart by position alone, so the order is part of the contract.
    return {ClampedPercent(additionalPierceArmor),     ClampedPercent(additionalExtraDamage),
            ClampedPercent(additionalLifeSteal),       ClampedPercent(additionalThornsDamage),
            ClampedPercent(additionalDamageReduction), ClampedPercent(additionalCriticalStrike)};
}

void Player::AddClamped(BigInt& total, const BigInt& value) {
    // The old total is clamped, the sum is not. From 90, adding 30 stores 120, which reads as 100;
    // adding 5 more then stores 105, not 125. A stored -20 counts as 0 before the addition.
    total = Clamped(total) + value;
}

// The player's state as a new game starts it; the table below takes these as its starting values.
BigInt Player::playerLevel = 1;
BigInt Player::playerExp = 0;
BigInt Player::playerMaxExp = 1000;
BigInt Player::playerGold = 0;
BigInt Player::palayerstar = 0;
BigInt Player::playerAttack = 100;
BigInt Player::playerDefense = 100;
BigInt Player::playerMaxHealth = 1000;
// Equal to the maximum above, so a new game starts at full health; change the two together.
BigInt Player::playerCurrentHealth = 1000;
BigInt Player::lastOnlineTime = 0;
BigInt Player::onlineGoldPerMinute = 0;
BigInt Player::onlineExpPerMinute = 0;
BigInt Player::availableStatPoints = 0;
BigInt Player::strength = 0;
BigInt Player::vitality = 0;
BigInt Player::endurance = 0;
BigInt Player::baseAttack = 0;
BigInt Player::additionalAttack = 0;
BigInt Player::baseDefense = 0;
BigInt Player::additionalDefense = 0;
BigInt Player::baseHealth = 0;
BigInt Player::additionalHealth = 0;
BigInt Player::additionalGold = 0;
BigInt Player::additionalExp = 0;
std::map<EquipmentType, EquipmentPtr> Player::equippedItems;
std::vector<EquipmentPtr> Player::inventory;
// Raw totals: reading one directly skips the 0..100 limit that the accessors apply.
BigInt Player::additionalPierceArmor = 0;
BigInt Player::additionalExtraDamage = 0;
BigInt Player::additionalLifeSteal = 0;
BigInt Player::additionalThornsDamage = 0;
BigInt Player::additionalDamageReduction = 0;
BigInt Player::additionalCriticalStrike = 0;

// Made when the program starts, right after the fields, so its starting values are theirs.
const StaticFields Player::fields("Player",
                                  {
                                      {"playerLevel", &playerLevel},
                                      {"playerExp", &playerExp},
                                      {"playerMaxExp", &playerMaxExp},
                                      {"playerGold", &playerGold},
                                      {"playerAttack", &playerAttack},
                                      {"playerDefense", &playerDefense},
                                      {"playerMaxHealth", &playerMaxHealth},
                                      {"playerCurrentHealth", &playerCurrentHealth},
                                      {"palayerstar", &palayerstar},
                                      {"lastOnlineTime", &lastOnlineTime},
                                      {"onlineGoldPerMinute", &onlineGoldPerMinute},
                                      {"onlineExpPerMinute", &onlineExpPerMinute},
                                      {"availableStatPoints", &availableStatPoints},
                                      {"strength", &strength},
                                      {"vitality", &vitality},
                                      {"endurance", &endurance},
                                      {"baseAttack", &baseAttack},
                                      {"additionalAttack", &additionalAttack},
                                      {"baseDefense", &baseDefense},
                                      {"additionalDefense", &additionalDefense},
                                      {"baseHealth", &baseHealth},
                                      {"additionalHealth", &additionalHealth},
                                      {"additionalPierceArmor", &additionalPierceArmor},
                                      {"additionalExtraDamage", &additionalExtraDamage},
                                      {"additionalLifeSteal", &additionalLifeSteal},
                                      {"additionalThornsDamage", &additionalThornsDamage},
                                      {"additionalDamageReduction", &additionalDamageReduction},
                                      {"additionalCriticalStrike", &additionalCriticalStrike},
                                      {"additionalGold", &additionalGold},
                                      {"additionalExp", &additionalExp},
                                  },
                                  [] {
                                      // The containers are not in the table, so they are emptied
                                      // here. Clearing drops only these references: an item still
                                      // held elsewhere lives on.
                                      equippedItems.clear();
                                      inventory.clear();
                                  });
