/*
 * Ties each saved member to its place in the running game through one table, so that saving and
 * loading walk the same list in opposite directions. For each entry, LiveField finds the live
 * place and Copy moves the value across if both ends hold the same kind. Entries with no live
 * place are passed over both ways, which leaves the monster's level, type and rank to the caller.
 * The references handed around point into the game or a GameData and own nothing.
 */
#include "save/GameData.h"

#include "battle/BattleSystem.h"
#include "core/Overloaded.h"
#include "idle/OnLineMgr.h"
#include "monster/Monster.h"

namespace {
template <auto Member>
SavedMember Saved(std::string_view name, SavedSource source) {
    // The member pointer is a template argument, so the lambda captures nothing and works on
    // whichever GameData it is given.
    return {name,
            [](GameData& data) -> SavedRef {
                auto& member = data.*Member;
                using T = std::remove_reference_t<decltype(member)>;
                // The two item containers travel as plain pointers and are copied whole; any other
                // member becomes a field reference.
                if constexpr (std::is_same_v<T, std::vector<EquipmentPtr>> ||
                              std::is_same_v<T, std::map<EquipmentType, EquipmentPtr>>) {
                    return &member;
                } else {
                    return RefTo(member);
                }
            },
            source};
}

// The flags follow the filters' own table, in its order.
SavedMember SavedFilter(const DisassemblyFilters::Filter& filter) {
    // One flag pointer serves both ends: the lambda applies it to the saved filters, InFilters to
    // the live ones.
    return {filter.name,
            [flag = filter.flag](GameData& data) -> SavedRef { return RefTo(data.filters.*flag); },
            InFilters{filter.flag}};
}

std::vector<SavedMember> MakeFields() {
    // These hold the table functions, not their results, so a class's table is asked for only when
    // a member is looked up.
    constexpr InTable PLAYER{&Player::ClassFields};
    constexpr InTable MONSTER{&Monster::ClassFields};
    constexpr InTable BATTLE{&BattleSystem::ClassFields};
    // For InTable entries the name is also the lookup key: "strength" is searched for in Player's
    // table, and a name missing there is neither saved nor loaded.
    std::vector<SavedMember> fields = {
        Saved<&GameData::playerLevel>("playerLevel", PLAYER),
        Saved<&GameData::playerExp>("playerExp", PLAYER),
        Saved<&GameData::playerMaxExp>("playerMaxExp", PLAYER),
        Saved<&GameData::playerGold>("playerGold", PLAYER),
        Saved<&GameData::palayerstar>("palayerstar", PLAYER),
        Saved<&GameData::inventory>("inventory", InPlayerItems{[] { return SavedRef(&Player::inventory); }}),
        Saved<&GameData::equippedItems>("equippedItems",
                                        InPlayerItems{[] { return SavedRef(&Player::equippedItems); }}),
        Saved<&GameData::availableStatPoints>("availableStatPoints", PLAYER),
        Saved<&GameData::strength>("strength", PLAYER),
        Saved<&GameData::vitality>("vitality", PLAYER),
        Saved<&GameData::endurance>("endurance", PLAYER),
        Saved<&GameData::monsterLevel>("monsterLevel", Derived{"the level of the battle's monster"}),
        Saved<&GameData::monsterType>("monsterType", Derived{"the type of the battle's monster"}),
        Saved<&GameData::monsterRank>("monsterRank", Derived{"the rank of the battle's monster"}),
        Saved<&GameData::zbxs>("zbxs", MONSTER),
        Saved<&GameData::tzxs>("tzxs", MONSTER),
        Saved<&GameData::fsxxs>("fsxxs", MONSTER),
        Saved<&GameData::Dlxs>("Dlxs", MONSTER),
        Saved<&GameData::attackSpeedMultiplierMax>("attackSpeedMultiplierMax", BATTLE),
        Saved<&GameData::attackSpeedMultiplier>("attackSpeedMultiplier", BATTLE),
    };
    for (const DisassemblyFilters::Filter& filter : DisassemblyFilters::Table()) {
        fields.push_back(SavedFilter(filter));
    }
    fields.push_back(Saved<&GameData::lastOnlineTime>("lastOnlineTime", Derived{"nothing: always empty"}));
    fields.push_back(Saved<&GameData::offlineBattle>("offlineBattle", InTable{&OnLineMgr::ClassFields}));
    return fields;
}

// The value of one member into another place of the same kind; nothing when the kinds differ.
void Copy(const SavedRef& from, const SavedRef& to) {
    // Without this check, std::get below would throw when an item container met a plain field.
    if (from.index() != to.index()) {
        return;
    }
    // Items are copied as pointers, so afterwards both containers refer to the same equipment
    // objects, and the target's earlier contents are replaced, not added to.
    std::visit(Overloaded{
                   [&](const FieldRef& field) {
                       const FieldRef& target = std::get<FieldRef>(to);
                       // Two plain fields can still hold different value types; the target then
                       // keeps its value.
                       if (field.index() == target.index()) {
                           Restore(target, ValueOf(field));
                       }
                   },
                   [&](auto* items) { *std::get<decltype(items)>(to) = *items; },
               },
               from);
}
}  // namespace

std::span<const SavedMember> GameData::Fields() {
    // Built on the first call and kept for the whole run, so the returned span stays valid.
    static const std::vector<SavedMember> fields = MakeFields();
    return fields;
}

std::optional<SavedRef> GameData::LiveField(const SavedMember& member, DisassemblyFilters* filters) {
    return std::visit(Overloaded{
                          [&](const InTable& in) -> std::optional<SavedRef> {
                              const FieldRef* field = in.table().Find(member.name);
                              return field ? std::optional<SavedRef>(*field) : std::nullopt;
                          },
                          [&](const InFilters& in) -> std::optional<SavedRef> {
                              return filters ? std::optional<SavedRef>(RefTo(filters->*in.flag))
                                             : std::nullopt;
                          },
                          [](const InPlayerItems& in) -> std::optional<SavedRef> { return in.items(); },
                          [](const Derived&) -> std::optional<SavedRef> { return std::nullopt; },
                      },
                      member.source);
}

// Without filters, the saved flags keep whatever this object already held.
void GameData::CopyFromGame(DisassemblyFilters* filters) {
    for (const SavedMember& member : Fields()) {
        if (std::optional<SavedRef> live = LiveField(member, filters)) {
            Copy(*live, member.at(*this));
        }
    }
}

// Only fields are written: the stat totals are not rebuilt here, so the caller has to equip the
// worn items again afterwards.
void GameData::CopyIntoGame(DisassemblyFilters* filters) {
    for (const SavedMember& member : Fields()) {
        if (std::optional<SavedRef> live = LiveField(member, filters)) {
            Copy(member.at(*this), *live);
        }
    }
}
