// The one player character. All of its state is class-wide, so every screen reads
// and writes the player directly; the component itself only marks its home.
#pragma once

#include <array>
#include <cstdint>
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

    // All of its state is class-wide: the object has no frame step.
    Player() { receivesUpdates = false; }

    // Progress.
    static BigInt playerLevel;
    static BigInt playerExp;
    static BigInt playerMaxExp;
    static BigInt playerGold;
    // palayerstar (sic, "player star"): star stones, paid for star-ups; the item screen calls them
    // 升星石, the drop message 强化石.
    static BigInt palayerstar;

    // Final stats, written by the battle's CalculatePlayerStats.
    static BigInt playerAttack;
    static BigInt playerDefense;
    static BigInt playerMaxHealth;
    static BigInt playerCurrentHealth;

    // Online earnings record.
    static BigInt lastOnlineTime;
    static BigInt onlineGoldPerMinute;
    static BigInt onlineExpPerMinute;

    // Stat points.
    static BigInt availableStatPoints;
    static BigInt strength;
    static BigInt vitality;
    static BigInt endurance;

    // Flat addends and equipment totals.
    static BigInt baseAttack;
    static BigInt additionalAttack;
    static BigInt baseDefense;
    static BigInt additionalDefense;
    static BigInt baseHealth;
    static BigInt additionalHealth;
    static BigInt additionalGold;
    static BigInt additionalExp;

    // What the player owns: worn items by slot, and the carried items in the order they came.
    static std::map<EquipmentType, EquipmentPtr> equippedItems;
    static std::vector<EquipmentPtr> inventory;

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
    // The same six readings as plain numbers, in that order (the status display shows them each time
    // it is refreshed).
    static std::array<int32_t, 6> SidePercentages();

    // The item worn in a slot, or none.
    static EquipmentPtr GetEquipmentByEquipmentType(EquipmentType type);

    // Item operations; each that changes what is worn or how strong it is rebuilds the totals.
    // A slot of equippedItems never holds a missing item: EquipItem refuses none, and no read
    // goes through operator[].
    static bool EquipItem(const EquipmentPtr& item);
    static bool UnEquipItem(EquipmentType type);
    static double DisassembleItem(const EquipmentPtr& item);
    // The gold breaking an item down pays: 10 to the power of its rarity + 1.
    static BigInt DisassemblyValue(const Equipment& item);
    static bool UpgradeItem(const EquipmentPtr& item);
    static bool StarItem(const EquipmentPtr& item);

    // Rebuilds the equipment totals from the worn items and their sets.
    static void UpdatePlayerStats();

    // Every field above by its name, the private totals included: starting over, the script
    // runner and tests go through it. A new field of the player is one line of this table. The
    // fields are defined beside the table, with their starting values, so that a program using any
    // of them also has the table that starts them over.
    static const StaticFields& ClassFields() { return fields; }
    // A field of the table by name, or nullptr (every field of the player is a BigInt).
    static BigInt* FieldByName(std::string_view name);

private:
    static BigInt Clamped(const BigInt& stored);
    static int32_t ClampedPercent(const BigInt& stored);
    // Adds to a side-attribute total through its 0..100 reading.
    static void AddClamped(BigInt& total, const BigInt& value);

    static BigInt additionalPierceArmor;
    static BigInt additionalExtraDamage;
    static BigInt additionalLifeSteal;
    static BigInt additionalThornsDamage;
    static BigInt additionalDamageReduction;
    static BigInt additionalCriticalStrike;

    static const StaticFields fields;
};
