// One piece of equipment: what was rolled when it dropped and what the player has done to it since.
// Its effective stats are never stored; GetStats derives them, and it answers its names and colour.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/BigInt.h"
#include "core/Color.h"
#include "core/Enums.h"
#include "core/RecordFields.h"

// Stat labels with their values, in the order the screens list them.
using StatList = std::vector<std::pair<std::string_view, BigInt>>;

class Equipment {
public:
    // The labels shared by item stats, set bonuses and the player's totals.
    static constexpr std::string_view HEALTH = "生命";
    static constexpr std::string_view DEFENSE = "防御";
    static constexpr std::string_view ATTACK = "攻击";
    static constexpr std::string_view PIERCE_ARMOR = "穿甲";
    static constexpr std::string_view EXTRA_DAMAGE = "额外伤害";
    static constexpr std::string_view LIFE_STEAL = "吸血";
    static constexpr std::string_view THORNS_DAMAGE = "反伤";
    static constexpr std::string_view DAMAGE_REDUCTION = "增伤";
    static constexpr std::string_view CRITICAL_STRIKE = "连击";

    // The nine stats: main stats scaled by rarity, stars and upgrades, side values as rolled.
    StatList GetStats() const;

    // Names and colour of this item.
    std::string_view GetNameByEquipmentType() const { return GetNameByEquipmentType(type); }
    std::string_view GetNameByEquipmentRarity() const { return GetNameByEquipmentRarity(rarity); }
    Color GetColorByEquipmentRarity() const { return GetColorByEquipmentRarity(rarity); }
    std::string_view GetSetTypeNameByMonsterType() const;
    // What two, four and six pieces of this item's set grant at this item's rarity.
    std::string GetSetTypeInfoByMonsterType() const;

    // The stored members by name, in declaration order: the script runner reads them and the save
    // document writes and reads them. A new member of an item is one line of this table.
    static std::span<const RecordField<Equipment>> Fields();
    // The same item in every member: what makes its saved text the same.
    friend bool operator==(const Equipment&, const Equipment&) = default;

    // The same names and colours for any slot or rarity ("None" and grey outside the lists).
    static std::string_view GetNameByEquipmentType(EquipmentType slot);
    static std::string_view GetNameByEquipmentRarity(EquipmentRarity value);
    static Color GetColorByEquipmentRarity(EquipmentRarity value);

    std::string id;
    EquipmentType type = EquipmentType::Helmet;
    EquipmentRarity rarity = EquipmentRarity::Common;
    bool isLock = false;
    BigInt level = 0;
    bool isSetItem = false;
    MonsterType setType = MonsterType::Normal;
    double _health = 0.0;  // kept in the save only
    BigInt health = 0;
    BigInt defense = 0;
    BigInt attack = 0;
    EquipmentAttributeType subAttribute = EquipmentAttributeType::PierceArmor;
    BigInt PierceArmor = 0;
    BigInt ExtraDamage = 0;
    BigInt LifeSteal = 0;
    BigInt ThornsDamage = 0;
    BigInt DamageReduction = 0;
    BigInt CriticalStrike = 0;
    BigInt upgradeLevel = 0;
    BigInt ascendinglevel = 0;  // the star level, raised with star stones
    BigInt ascendinglevelMax = 5;
};
