// The six equipment sets: their names and what wearing several pieces of one grants.
// The bonus grows at two, four and six pieces and scales with the weakest piece's rarity.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/Enums.h"
#include "equipment/Equipment.h"

class SetBonus {
public:
    // The two labels only sets grant: increments of the gold and experience multipliers.
    static constexpr std::string_view GOLD = "金币倍率";
    static constexpr std::string_view EXP = "经验倍率";

    // "普通套装" … "生命套装"; empty for the elemental types, which have no set.
    static std::string_view GetSetTypeNameByMonsterType(MonsterType setType);
    // The bonus of setCount worn pieces whose lowest rarity is rarity.
    static StatList GetSetBonus(MonsterType setType, int32_t setCount, EquipmentRarity rarity);
};
