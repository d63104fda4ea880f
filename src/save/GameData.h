// One account's saved game: the record the save document holds, member by member in the
// document's order, and where each member's value lives while it is written and read.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/BigInt.h"
#include "core/FieldRef.h"
#include "player/Player.h"

class GameData;

// A member of the save document: a plain field, the carried items or the worn items.
using SavedRef = std::variant<FieldRef, std::vector<EquipmentPtr>*, std::map<EquipmentType, EquipmentPtr>*>;

struct SavedMember {
    std::string_view name;
    SavedRef (*at)(GameData& data);
};

class GameData {
public:
    // The members in the document's order; a new saved member is one line of this table.
    static std::span<const SavedMember> Fields();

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
    bool autoDisassembleNonSet = false;
    bool autoDisassembleNoSideEffects = false;
    bool autoDisassembleCommon = false;
    bool autoDisassembleUncommon = false;
    bool autoDisassembleSuperior = false;
    bool autoDisassembleRare = false;
    bool autoDisassembleEpic = false;
    bool autoDisassembleLegendary = false;
    std::string lastOnlineTime;  // always empty, written as null
    bool offlineBattle = false;  // 离线战斗: the time away is fought at sign-in
};
