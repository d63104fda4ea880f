// One account's saved game: the record the save document holds, member by member in the
// document's order, and the live field of the game that each member copies.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/BigInt.h"
#include "core/FieldRef.h"
#include "core/StaticFields.h"
#include "equipment/DisassemblyFilters.h"
#include "player/Player.h"

class GameData;

// A member of the save document: a plain field, the carried items or the worn items.
using SavedRef = std::variant<FieldRef, std::vector<EquipmentPtr>*, std::map<EquipmentType, EquipmentPtr>*>;

// Where a member's value lives while the game plays. The field of the member's name in a class-wide
// table (Player's, Monster's, BattleSystem's); a flag of the equipment screen's filters; the player's
// carried or worn items; or nowhere: a derived member, which the save works out when it writes the
// document and loading does not copy back.
struct InTable {
    const StaticFields& (*table)();
};
struct InFilters {
    bool DisassemblyFilters::*flag;
};
struct InPlayerItems {
    SavedRef (*items)();
};
struct Derived {
    std::string_view from;  // what the save takes it from
};
using SavedSource = std::variant<InTable, InFilters, InPlayerItems, Derived>;

struct SavedMember {
    std::string_view name;
    std::function<SavedRef(GameData& data)> at;
    SavedSource source;
};

class GameData {
public:
    // The members in the document's order, each with its live field: a new saved member is its
    // declaration below and one row of this table.
    static std::span<const SavedMember> Fields();
    // The live field of a member, in the game as it plays with these filters (nullptr: there is no
    // equipment screen); nothing for a derived member, or for a filter without filters.
    static std::optional<SavedRef> LiveField(const SavedMember& member, DisassemblyFilters* filters);

    // Every member that has a live field of its kind, copied from the game, or into it.
    void CopyFromGame(DisassemblyFilters* filters);
    void CopyIntoGame(DisassemblyFilters* filters);

    BigInt playerLevel = 0;
    BigInt playerExp = 0;
    BigInt playerMaxExp = 0;
    BigInt playerGold = 0;
    BigInt palayerstar = 0;
    std::vector<EquipmentPtr> inventory;
    std::map<EquipmentType, EquipmentPtr> equippedItems;
    BigInt availableStatPoints = 0;
    BigInt strength = 0;
    BigInt vitality = 0;
    BigInt endurance = 0;
    BigInt monsterLevel = 0;  // written, never read back: a restored monster starts at level 1
    std::string monsterType;
    std::string monsterRank;
    float zbxs = 0;
    float tzxs = 0;
    float fsxxs = 0;
    float Dlxs = 0;
    int32_t attackSpeedMultiplierMax = 2;
    int32_t attackSpeedMultiplier = 0;
    // The members autoDisassembleNonSet to autoDisassembleLegendary.
    DisassemblyFilters filters;
    std::string lastOnlineTime;  // always empty, written as null
    bool offlineBattle = false;  // 离线战斗: the time away is fought at sign-in
};
