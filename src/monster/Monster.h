// The monster being fought: made from type, rank and level, with its stats and
// rewards fixed at birth. Its class also holds the drop rates shared by all monsters.
#pragma once

#include <memory>

#include "core/BigInt.h"
#include "core/Enums.h"

class Equipment;

class Monster {
public:
    Monster(MonsterType type, MonsterRank rank, BigInt level);

    // Recomputes the nine effective drop chances from the base rates and factors.
    static void Gailv();
    // The item this monster leaves behind when it dies, or none.
    std::shared_ptr<Equipment> DropEquipment() const;
    // Back to the factors and chances of a new game (tests, signing out).
    static void Reset();

    MonsterType type;
    MonsterRank rank;
    BigInt level;
    BigInt attack;
    BigInt defense;
    BigInt maxHealth;
    BigInt currentHealth;
    BigInt goldReward;
    BigInt expReward;

    // Exponent of the stat multiplier of the elemental types.
    static inline int tzcs = 0;

    // Base rates in percent.
    static constexpr float Commondl = 8;
    static constexpr float Uncommondl = 7;
    static constexpr float Superiordl = 6;
    static constexpr float Raredl = 5;
    static constexpr float Epicdl = 4;
    static constexpr float Legendarydl = 3;
    static constexpr float Transcendendl = 2;
    static constexpr float Chestplatedl1 = 5;  // set chance
    static constexpr float Chestplatedl = 5;   // side-attribute chance

    // Bonus factors in percent, raised by gift codes and kept in the save.
    static inline float zbxs = 0;   // equipment drops
    static inline float tzxs = 0;   // sets
    static inline float fsxxs = 0;  // side attributes
    static inline float Dlxs = 0;   // everything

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
};
