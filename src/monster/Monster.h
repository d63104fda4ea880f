// The monster being fought: made from type, rank and level, with its stats and
// rewards fixed at birth. Its class also holds the drop rates shared by all monsters.
#pragma once

#include <memory>
#include <span>

#include "core/BigInt.h"
#include "core/Enums.h"
#include "core/RecordFields.h"
#include "core/StaticFields.h"

class Equipment;

class Monster {
public:
    Monster(MonsterType type, MonsterRank rank, BigInt level);

    // Gailv ("probability"): recomputes the nine effective drop chances from the base rates and
    // the bonus factors.
    static void Gailv();
    // The item this monster leaves behind when it dies, or none.
    std::shared_ptr<Equipment> DropEquipment() const;

    // The class-wide factors and chances by name (starting over, the script runner, the save).
    static const StaticFields& ClassFields() { return classFields; }
    // The members of one monster by name, in declaration order.
    static std::span<const RecordField<Monster>> Fields();

    MonsterType type;
    MonsterRank rank;
    BigInt level;
    BigInt attack;
    BigInt defense;
    BigInt maxHealth;
    BigInt currentHealth;
    BigInt goldReward;
    BigInt expReward;

    // tzcs: the exponent of the elemental monsters' stat multiplier 2^tzcs; nothing raises it, so
    // they fight like Normal monsters.
    static int32_t tzcs;

    // Base rates in percent.
    static constexpr float Commondl = 8;
    static constexpr float Uncommondl = 7;
    static constexpr float Superiordl = 6;
    static constexpr float Raredl = 5;
    static constexpr float Epicdl = 4;
    static constexpr float Legendarydl = 3;
    static constexpr float Transcendendl = 2;
    static constexpr float Chestplatedl1 = 5;  // set chance (named after the chest plate, as of old)
    static constexpr float Chestplatedl = 5;   // side-attribute chance

    // Bonus factors in percent, raised by gift codes and kept in the save.
    static float zbxs;   // zbxs (装备系数): equipment drops
    static float tzxs;   // tzxs (套装系数): sets
    static float fsxxs;  // fsxxs (副属性系数): side attributes
    static float Dlxs;   // Dlxs (掉落系数): everything

    // Effective chances as fractions, as Gailv leaves them.
    static float commondl;
    static float uncommondl;
    static float superiordl;
    static float raredl;
    static float epicdl;
    static float legendarydl;
    static float transcendendl;
    static float chestplatedl1;
    static float chestplatedl;

private:
    void CalculateBaseStats();
    void ApplyTypeBonus();
    void ApplyLevelBonus();
    void CalculateRewards();

    static const StaticFields classFields;
};
