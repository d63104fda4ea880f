#include "player/Player.h"

#include <algorithm>
#include <utility>

#include "equipment/Equipment.h"

BigInt* Player::FieldByName(std::string_view name) {
    const FieldRef* field = fields.Find(name);
    return field ? std::get<BigInt*>(*field) : nullptr;
}

EquipmentPtr Player::GetEquipmentByEquipmentType(EquipmentType type) {
    auto found = equippedItems.find(type);
    return found == equippedItems.end() ? nullptr : found->second;
}

BigInt Player::Clamped(const BigInt& stored) {
    float value = static_cast<float>(static_cast<double>(stored));
    return BigInt(std::clamp(value, 0.0f, 100.0f));
}

void Player::AddClamped(BigInt& total, const BigInt& value) {
    total = Clamped(total) + value;
}

// Made when the program starts, so its starting values are the declarations' own.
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
                                      equippedItems.clear();
                                      inventory.clear();
                                  });
