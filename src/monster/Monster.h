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
    static inline int32_t tzcs = 0;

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
    static inline float zbxs = 0;   // zbxs (装备系数): equipment drops
    static inline float tzxs = 0;   // tzxs (套装系数): sets
    static inline float fsxxs = 0;  // fsxxs (副属性系数): side attributes
    static inline float Dlxs = 0;   // Dlxs (掉落系数): everything

    // Effective chances as fractions, as Gailv leaves them.
    static inline float commondl = 0.08f;
    static inline float uncommondl = 0.07f;
    static inline float superiordl = 0.06f;
    static inline float raredl = 0.05f;
    static inline float epicdl = 0.04f;
    static inline float legendarydl = 0.03f;
    static inline float transcendendl = 0.02f;
    static inline float chestplatedl1 = 0.05f;
    static inline float chestplatedl = 0.05f;

private:
    void CalculateBaseStats();
    void ApplyTypeBonus();
    void ApplyLevelBonus();
    void CalculateRewards();

    static const StaticFields classFields;
};
