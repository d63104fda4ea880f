// The battle screen's status display: the values UpdateDisplay found, kept as they were, and the
// texts and health bars made from them only when somebody reads one; a monster attack changes one
// number several times a second, and nobody may be looking.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/BigInt.h"
#include "core/Enums.h"
#include "core/LaterWrite.h"

class ProgressBar;
class Text;

class StatusDisplay {
public:
    // What the display shows.
    struct Values {
        BigInt level, health, maxHealth, attack, defense, exp, maxExp, gold, starStones;
        std::array<int32_t, 6> percentages{};  // pierce, extra damage, life steal, thorns, increase, combo
        BigInt statPoints, strength, endurance, vitality;
        BigInt monsterLevel, monsterHealth, monsterMaxHealth, monsterAttack, monsterDefense, monsterGold,
            monsterExp;
        std::array<float, EnumCount<EquipmentRarity>> dropPercents{};
        float setPercent = 0, sidePercent = 0;
        float allBonus = 0, setBonus = 0, sideBonus = 0;
        int32_t speedMax = 0, speed = 0;
    };
    // Where each part shows; a missing widget is skipped.
    struct Widgets {
        Text *playerPanel, *starStones, *statPoints, *monsterPanel, *dropChances, *bonuses, *attackSpeed,
            *playerHealth, *monsterHealth;
        ProgressBar *playerBar, *monsterBar;
    };

    StatusDisplay();
    // The widgets show `values` as they stand now, from their next read on.
    void Show(const Widgets& widgets);
    // Makes every write held back now (the battle goes, its widgets may stay).
    void Settle();

    Values values;

private:
    static void WritePlayerPanel(const Values& v, std::string& text);
    static void WriteStatPoints(const Values& v, std::string& text);
    static void WriteMonsterPanel(const Values& v, std::string& text);
    static void WriteDropChances(const Values& v, std::string& text);
    static void WriteBonuses(const Values& v, std::string& text);

    LaterWrite playerPanel, starStones, statPoints, monsterPanel, dropChances, bonuses, attackSpeed,
        playerHealth, monsterHealth, playerBar, monsterBar;
    std::string made;  // where a text is put together
};
