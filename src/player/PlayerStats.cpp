#include <algorithm>
#include <array>
#include <vector>

#include "equipment/Equipment.h"
#include "equipment/SetBonus.h"
#include "player/Player.h"

namespace {

// How one stat label feeds the player's totals.
struct TotalRule {
    std::string_view label;
    BigInt* total;
    bool clamped;  // side-attribute percentages add through their 0..100 reading
};

// The worn pieces of one set: how many, and the weakest rarity among them.
struct SetGroup {
    MonsterType set;
    int32_t count;
    EquipmentRarity lowest;
};

// Worn set items grouped by set, in the order each set first shows up.
std::vector<SetGroup> GroupWornSets() {
    std::vector<SetGroup> groups;
    for (const auto& [slot, item] : Player::equippedItems) {
        if (!item->isSetItem) {
            continue;
        }
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const SetGroup& g) { return g.set == item->setType; });
        if (group == groups.end()) {
            groups.push_back({item->setType, 1, item->rarity});
        } else {
            ++group->count;
            group->lowest = std::min(group->lowest, item->rarity);
        }
    }
    return groups;
}

}  // namespace

// The totals are derived from what is worn, so each call rebuilds them from nothing.
void Player::UpdatePlayerStats() {
    static const std::array<TotalRule, 11> rules{{
        {Equipment::ATTACK, &additionalAttack, false},
        {Equipment::DEFENSE, &additionalDefense, false},
        {Equipment::HEALTH, &additionalHealth, false},
        {Equipment::PIERCE_ARMOR, &additionalPierceArmor, true},
        {Equipment::EXTRA_DAMAGE, &additionalExtraDamage, true},
        {Equipment::LIFE_STEAL, &additionalLifeSteal, true},
        {Equipment::THORNS_DAMAGE, &additionalThornsDamage, true},
        {Equipment::DAMAGE_REDUCTION, &additionalDamageReduction, true},
        {Equipment::CRITICAL_STRIKE, &additionalCriticalStrike, true},
        {SetBonus::GOLD, &additionalGold, false},
        {SetBonus::EXP, &additionalExp, false},
    }};
    auto add = [&](const StatList& stats) {
        for (const auto& [label, value] : stats) {
            auto rule = std::find_if(rules.begin(), rules.end(),
                                     [&](const TotalRule& r) { return r.label == label; });
            if (rule == rules.end()) {
                continue;
            }
            if (rule->clamped) {
                AddClamped(*rule->total, value);
            } else {
                *rule->total += value;
            }
        }
    };

    for (const TotalRule& rule : rules) {
        *rule.total = 0;
    }
    for (const auto& [slot, item] : equippedItems) {
        add(item->GetStats());
    }
    for (const SetGroup& group : GroupWornSets()) {
        add(SetBonus::GetSetBonus(group.set, group.count, group.lowest));
    }
}
