#include "player/Player.h"

#include <algorithm>
#include <utility>

#include "equipment/Equipment.h"

namespace {
struct NamedField {
    std::string_view name;
    BigInt* field;
    BigInt initial;
};
}  // namespace

// One table for lookups by name and for starting over, so the two never drift apart.
static std::vector<NamedField>& FieldTable();

BigInt* Player::FieldByName(std::string_view name) {
    for (auto& entry : FieldTable()) {
        if (entry.name == name) {
            return entry.field;
        }
    }
    return nullptr;
}

std::vector<std::string_view> Player::FieldNames() {
    std::vector<std::string_view> names;
    for (const auto& entry : FieldTable()) {
        names.push_back(entry.name);
    }
    return names;
}

void Player::Reset() {
    for (auto& entry : FieldTable()) {
        *entry.field = entry.initial;
    }
    equippedItems.clear();
    inventory.clear();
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

// Listed inside Player's scope so the private totals are reachable.
class PlayerFieldTable {
public:
    static std::vector<NamedField> Make() {
        return {
            {"playerLevel", &Player::playerLevel, 1},
            {"playerExp", &Player::playerExp, 0},
            {"playerMaxExp", &Player::playerMaxExp, 1000},
            {"playerGold", &Player::playerGold, 0},
            {"playerAttack", &Player::playerAttack, 100},
            {"playerDefense", &Player::playerDefense, 100},
            {"playerMaxHealth", &Player::playerMaxHealth, 1000},
            {"playerCurrentHealth", &Player::playerCurrentHealth, 1000},
            {"palayerstar", &Player::palayerstar, 0},
            {"lastOnlineTime", &Player::lastOnlineTime, 0},
            {"onlineGoldPerMinute", &Player::onlineGoldPerMinute, 0},
            {"onlineExpPerMinute", &Player::onlineExpPerMinute, 0},
            {"availableStatPoints", &Player::availableStatPoints, 0},
            {"strength", &Player::strength, 0},
            {"vitality", &Player::vitality, 0},
            {"endurance", &Player::endurance, 0},
            {"baseAttack", &Player::baseAttack, 0},
            {"additionalAttack", &Player::additionalAttack, 0},
            {"baseDefense", &Player::baseDefense, 0},
            {"additionalDefense", &Player::additionalDefense, 0},
            {"baseHealth", &Player::baseHealth, 0},
            {"additionalHealth", &Player::additionalHealth, 0},
            {"additionalPierceArmor", &Player::additionalPierceArmor, 0},
            {"additionalExtraDamage", &Player::additionalExtraDamage, 0},
            {"additionalLifeSteal", &Player::additionalLifeSteal, 0},
            {"additionalThornsDamage", &Player::additionalThornsDamage, 0},
            {"additionalDamageReduction", &Player::additionalDamageReduction, 0},
            {"additionalCriticalStrike", &Player::additionalCriticalStrike, 0},
            {"additionalGold", &Player::additionalGold, 0},
            {"additionalExp", &Player::additionalExp, 0},
        };
    }
};

static std::vector<NamedField>& FieldTable() {
    static std::vector<NamedField> table = PlayerFieldTable::Make();
    return table;
}
