// The one player character. All of its state is class-wide, so every screen reads
// and writes the player directly; the component itself only marks its home.
#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "core/BigInt.h"
#include "core/Component.h"
#include "core/Enums.h"
#include "core/StaticFields.h"

class Equipment;
using EquipmentPtr = std::shared_ptr<Equipment>;

class Player : public Component {
public:
    static constexpr int MAX_INVENTORY_SIZE = 100;

    // Progress.
    static inline BigInt playerLevel = 1;
    static inline BigInt playerExp = 0;
    static inline BigInt playerMaxExp = 1000;
    static inline BigInt playerGold = 0;
    // palayerstar (sic, "player star"): star stones, paid for star-ups; the item screen calls them
    // 升星石, the drop message 强化石.
    static inline BigInt palayerstar = 0;

    // Final stats, written by the battle's CalculatePlayerStats.
    static inline BigInt playerAttack = 100;
    static inline BigInt playerDefense = 100;
    static inline BigInt playerMaxHealth = 1000;
    static inline BigInt playerCurrentHealth = 1000;

    // Online earnings record.
    static inline BigInt lastOnlineTime = 0;
    static inline BigInt onlineGoldPerMinute = 0;
    static inline BigInt onlineExpPerMinute = 0;

    // Stat points.
    static inline BigInt availableStatPoints = 0;
    static inline BigInt strength = 0;
    static inline BigInt vitality = 0;
    static inline BigInt endurance = 0;

    // Flat addends and equipment totals.
    static inline BigInt baseAttack = 0;
    static inline BigInt additionalAttack = 0;
    static inline BigInt baseDefense = 0;
    static inline BigInt additionalDefense = 0;
    static inline BigInt baseHealth = 0;
    static inline BigInt additionalHealth = 0;
    static inline BigInt additionalGold = 0;
    static inline BigInt additionalExp = 0;

    // What the player owns: worn items by slot, and the carried items in the order they came.
    static inline std::map<EquipmentType, EquipmentPtr> equippedItems;
    static inline std::vector<EquipmentPtr> inventory;

    // The six side-attribute percentages read as 0..100 whatever the stored totals are;
    // writing stores the value as given.
    static BigInt AdditionalPierceArmor() { return Clamped(additionalPierceArmor); }
    static BigInt AdditionalExtraDamage() { return Clamped(additionalExtraDamage); }
    static BigInt AdditionalLifeSteal() { return Clamped(additionalLifeSteal); }
    static BigInt AdditionalThornsDamage() { return Clamped(additionalThornsDamage); }
    static BigInt AdditionalDamageReduction() { return Clamped(additionalDamageReduction); }
    static BigInt AdditionalCriticalStrike() { return Clamped(additionalCriticalStrike); }
    static void SetAdditionalPierceArmor(const BigInt& v) { additionalPierceArmor = v; }
    static void SetAdditionalExtraDamage(const BigInt& v) { additionalExtraDamage = v; }
    static void SetAdditionalLifeSteal(const BigInt& v) { additionalLifeSteal = v; }
    static void SetAdditionalThornsDamage(const BigInt& v) { additionalThornsDamage = v; }
    static void SetAdditionalDamageReduction(const BigInt& v) { additionalDamageReduction = v; }
    static void SetAdditionalCriticalStrike(const BigInt& v) { additionalCriticalStrike = v; }

    // The item worn in a slot, or none.
    static EquipmentPtr GetEquipmentByEquipmentType(EquipmentType type);

    // Item operations; each that changes what is worn or how strong it is rebuilds the totals.
    // A slot of equippedItems never holds a missing item: EquipItem refuses none, and no read
    // goes through operator[].
    static bool EquipItem(const EquipmentPtr& item);
    static bool UnEquipItem(EquipmentType type);
    static double DisassembleItem(const EquipmentPtr& item);
    static bool UpgradeItem(const EquipmentPtr& item);
    static bool StarItem(const EquipmentPtr& item);

    // Rebuilds the equipment totals from the worn items and their sets.
    static void UpdatePlayerStats();

    // Every field above by its name, the private totals included: starting over, the script
    // runner and tests go through it. A new field of the player is one line of this table.
    static const StaticFields& ClassFields() { return fields; }
    // A field of the table by name, or nullptr (every field of the player is a BigInt).
    static BigInt* FieldByName(std::string_view name);

private:
    static BigInt Clamped(const BigInt& stored);
    // Adds to a side-attribute total through its 0..100 reading.
    static void AddClamped(BigInt& total, const BigInt& value);

    static inline BigInt additionalPierceArmor = 0;
    static inline BigInt additionalExtraDamage = 0;
    static inline BigInt additionalLifeSteal = 0;
    static inline BigInt additionalThornsDamage = 0;
    static inline BigInt additionalDamageReduction = 0;
    static inline BigInt additionalCriticalStrike = 0;

    static const StaticFields fields;
};
