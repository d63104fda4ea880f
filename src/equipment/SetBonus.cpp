/*
 * Works out what a number of pieces of one set grants at a given rarity. GetSetBonus turns the
 * rarity into a factor n starting at 1, then picks one of two rules. The Normal set adds a new
 * stat at each threshold and grows with 5^n, while the other listed sets raise a single stat in
 * proportion to n. The labels in the result are those the item descriptions look up.
 */
#include "equipment/SetBonus.h"

#include <array>
#include <cmath>

namespace {

// A set that grants one stat, growing by these amounts (times n) at two, four and six pieces.
struct SingleKeySet {
    MonsterType set;
    std::string_view label;
    // Steps, not totals: entry i is added once THRESHOLDS[i] pieces are reached.
    std::array<int64_t, 3> increments;
};

constexpr std::array<SingleKeySet, 5> SINGLE_KEY_SETS{{
    {MonsterType::Gold, SetBonus::GOLD, {20, 30, 50}},
    {MonsterType::Exp, SetBonus::EXP, {20, 30, 50}},
    {MonsterType::Damage, Equipment::LIFE_STEAL, {2, 3, 5}},
    {MonsterType::Defense, Equipment::THORNS_DAMAGE, {3, 6, 6}},
    {MonsterType::Health, Equipment::EXTRA_DAMAGE, {1, 2, 2}},
}};

constexpr std::array<int32_t, 3> THRESHOLDS{2, 4, 6};

// The Normal set grants a different stat at each threshold, all scaled by 5^n.
StatList NormalSetBonus(int32_t setCount, int64_t n) {
    // At Rare n is 4 and the power 625, so six pieces give 31250 defense, 625000 health and 62500
    // attack.
    BigInt power(std::pow(5.0, static_cast<double>(n)));
    constexpr std::array<std::pair<std::string_view, int>, 3> entries{
        {{Equipment::DEFENSE, 50}, {Equipment::HEALTH, 1000}, {Equipment::ATTACK, 100}}};
    StatList bonus;
    // Stops at the first threshold not reached, so fewer than two pieces give an empty list and
    // four pieces give defense and health.
    for (size_t i = 0; i < entries.size() && setCount >= THRESHOLDS[i]; ++i) {
        bonus.emplace_back(entries[i].first, power * entries[i].second);
    }
    return bonus;
}

StatList SingleKeyBonus(const SingleKeySet& set, int32_t setCount, int64_t n) {
    int64_t sum = 0;
    for (size_t i = 0; i < THRESHOLDS.size(); ++i) {
        if (setCount >= THRESHOLDS[i]) {
            sum += set.increments[i];
        }
    }
    // Four Gold pieces at Rare give (20 + 30) * 4 = 200. Below two pieces the entry is still
    // there, with value 0, unlike the empty list of the Normal set.
    return {{set.label, BigInt(sum) * BigInt(n)}};
}

}  // namespace

std::string_view SetBonus::GetSetTypeNameByMonsterType(MonsterType setType) {
    switch (setType) {
        case MonsterType::Normal:
            return "普通套装";
        case MonsterType::Gold:
            return "金币套装";
        case MonsterType::Exp:
            return "经验套装";
        case MonsterType::Damage:
            return "伤害套装";
        case MonsterType::Defense:
            return "防御套装";
        case MonsterType::Health:
            return "生命套装";
        default:
            return "";
    }
}

StatList SetBonus::GetSetBonus(MonsterType setType, int32_t setCount, EquipmentRarity rarity) {
    int64_t n = static_cast<int64_t>(rarity) + 1;
    if (setType == MonsterType::Normal) {
        return NormalSetBonus(setCount, n);
    }
    for (const SingleKeySet& set : SINGLE_KEY_SETS) {
        if (set.set == setType) {
            return SingleKeyBonus(set, setCount, n);
        }
    }
    // A type outside both rules grants nothing.
    return {};
}
