#include "app/ScriptFields.h"

#include <fmt/format.h>

#include <charconv>
#include <functional>

#include "account/UserInfoMgr.h"
#include "battle/BattleSystem.h"
#include "core/Scene.h"
#include "core/StaticFields.h"
#include "equipment/Equipment.h"
#include "idle/OnLineMgr.h"
#include "monster/Monster.h"
#include "player/Player.h"
#include "save/AutoSaveSystem.h"
#include "screens/EquipmentUI.h"
#include "screens/MonsterSelectionUI.h"

namespace {
// A field as found: a reference into the game, or a value that is only ever read. A field of
// the current monster is known, and read-only, also while there is no monster.
struct Found {
    // A field a script may write; `then` runs after each write that took.
    static Found Writable(FieldRef ref, void (*then)() = nullptr) { return {ref, {}, true, true, then}; }
    static Found ReadOnly(FieldRef ref) { return {ref, {}, false, true}; }
    // A value worked out when it is read (a count, a name): read-only.
    static Found Derived(std::string text) { return {std::nullopt, std::move(text), false, true}; }
    // A known field of something that is not there now (no battle, no monster, nobody signed in).
    static Found Absent() { return {std::nullopt, {}, false, false}; }

    std::optional<FieldRef> ref;
    std::string derived;
    bool writable = false;
    bool present = true;
    void (*written)() = nullptr;  // what else follows a successful write
};

// Splits "Owner.rest" at the first dot.
bool SplitOwner(std::string_view name, std::string_view& owner, std::string_view& rest) {
    size_t dot = name.find('.');
    if (dot == std::string_view::npos) {
        return false;
    }
    owner = name.substr(0, dot);
    rest = name.substr(dot + 1);
    return true;
}

template <class Record>
std::optional<FieldRef> MemberOf(Record& record, std::string_view name) {
    const RecordField<Record>* field = FindField(Record::Fields(), name);
    return field ? std::optional(field->at(record)) : std::nullopt;
}

// The three names an item answers besides its members.
std::optional<std::string> ItemProperty(const Equipment& item, std::string_view name) {
    if (name == "GetNameByEquipmentType") {
        return std::string(item.GetNameByEquipmentType());
    }
    if (name == "GetNameByEquipmentRarity") {
        return std::string(item.GetNameByEquipmentRarity());
    }
    if (name == "GetSetTypeNameByMonsterType") {
        return std::string(item.GetSetTypeNameByMonsterType());
    }
    return std::nullopt;
}

// The item a name such as "inventory[3]" or "equippedItems[Boots]" points at.
Equipment* ItemAt(std::string_view where) {
    auto inside = [&](std::string_view prefix, std::string_view& index) {
        if (!where.starts_with(prefix) || !where.ends_with(']')) {
            return false;
        }
        index = where.substr(prefix.size(), where.size() - prefix.size() - 1);
        return true;
    };
    std::string_view index;
    if (inside("inventory[", index)) {
        size_t at = 0;
        auto [end, ec] = std::from_chars(index.data(), index.data() + index.size(), at);
        bool whole = !index.empty() && ec == std::errc() && end == index.data() + index.size();
        return whole && at < Player::inventory.size() ? Player::inventory[at].get() : nullptr;
    }
    EquipmentType slot{};
    if (inside("equippedItems[", index) && TryParseEnum(index, slot)) {
        return Player::GetEquipmentByEquipmentType(slot).get();
    }
    return nullptr;
}

std::optional<Found> ItemField(std::string_view rest) {
    size_t dot = rest.rfind('.');
    Equipment* item = dot == std::string_view::npos ? nullptr : ItemAt(rest.substr(0, dot));
    if (!item) {
        return std::nullopt;
    }
    std::string_view name = rest.substr(dot + 1);
    if (auto ref = MemberOf(*item, name)) {
        return Found::ReadOnly(*ref);
    }
    if (auto text = ItemProperty(*item, name)) {
        return Found::Derived(*text);
    }
    return std::nullopt;
}

// The selection screen of the battle's scene, on a shown tab or not: the choice it holds is
// there to read whichever tab the player looks at.
MonsterSelectionUI* SelectionScreen(const BattleSystem* battle) {
    if (!battle) {
        return nullptr;
    }
    for (const auto& object : battle->GetScene().Objects()) {
        auto* screen = object->IsDestroyed() ? nullptr : object->GetComponent<MonsterSelectionUI>();
        if (screen) {
            return screen;
        }
    }
    return nullptr;
}

// The read-only values of the save, the idle earnings and the signed-in account.
std::optional<Found> SaveAndAccountField(Scene& scene, std::string_view owner, std::string_view rest) {
    if (owner == "AutoSaveSystem" && FindField(AutoSaveSystem::Fields(), rest)) {
        AutoSaveSystem* save = scene.FindObjectOfType<AutoSaveSystem>();
        return save ? Found::ReadOnly(*MemberOf(*save, rest)) : Found::Absent();
    }
    if (owner == "OnLineMgr") {
        OnLineMgr* earnings = scene.FindObjectOfType<OnLineMgr>();
        if (rest == "goldWindow" || rest == "expWindow") {
            if (!earnings) {
                return Found::Absent();
            }
            const auto& window =
                rest == "goldWindow" ? earnings->minuteAllGoldValue : earnings->minuteAllExpValue;
            return Found::Derived(OnLineMgr::WindowText(window));
        }
        if (FindField(OnLineMgr::Fields(), rest)) {
            return earnings ? Found::ReadOnly(*MemberOf(*earnings, rest)) : Found::Absent();
        }
    }
    if (owner == "UserInfoMgr" && (rest == "unionId" || rest == "displayName" || rest == "openId")) {
        const std::optional<Account>& account = UserInfoMgr::Instance().zeltoAccount;
        if (!account) {
            return Found::Absent();
        }
        return Found::Derived(rest == "unionId"  ? account->unionId
                              : rest == "openId" ? account->openId
                                                 : account->name);
    }
    return std::nullopt;
}

std::optional<Found> Locate(Scene& scene, std::string_view name) {
    std::string_view owner, rest;
    if (!SplitOwner(name, owner, rest)) {
        return std::nullopt;
    }
    if (auto found = SaveAndAccountField(scene, owner, rest)) {
        return found;
    }
    BattleSystem* battle = BattleSystem::instance;
    if (owner == "currentMonster") {
        if (!FindField(Monster::Fields(), rest)) {
            return std::nullopt;
        }
        Monster* monster = battle ? battle->currentMonster.get() : nullptr;
        return monster ? Found::ReadOnly(*MemberOf(*monster, rest)) : Found::Absent();
    }
    if (owner == "MonsterSelectionUI") {
        if (!FindField(MonsterSelectionUI::Fields(), rest)) {
            return std::nullopt;
        }
        MonsterSelectionUI* screen = SelectionScreen(battle);
        return screen ? Found::ReadOnly(*MemberOf(*screen, rest)) : Found::Absent();
    }
    if (owner == "BattleSystem" && battle) {
        if (auto ref = MemberOf(*battle, rest)) {
            return Found::Writable(*ref);
        }
    }
    if (owner == "EquipmentUI" && EquipmentUI::Instance) {
        if (rest == "rowCount") {
            return Found::Derived(std::to_string(EquipmentUI::Instance->EquipmentObjPairs.size()));
        }
        // A filter set by a script shows on its toggle, as one restored from a save does.
        if (bool* flag = EquipmentUI::Instance->filters.Flag(rest)) {
            return Found::Writable(flag, [] { EquipmentUI::Instance->SyncTogglesFromFlags(); });
        }
    }
    if (owner == "Player") {
        if (rest == "inventoryCount") {
            return Found::Derived(std::to_string(Player::inventory.size()));
        }
        if (auto item = ItemField(rest)) {
            return item;
        }
    }
    for (const StaticFields* table : StaticFields::All()) {
        if (table->Owner() == owner) {
            if (const FieldRef* ref = table->Find(rest)) {
                return Found::Writable(*ref);
            }
        }
    }
    return std::nullopt;
}

// Fields only a script writes, held to what the game can work with: 2^tzcs of a larger exponent
// would take gigabytes for one monster.
struct Range {
    std::string_view name;
    long long lowest, highest;
};
constexpr Range TEST_FIELD_RANGES[] = {{"Monster.tzcs", 0, 64}};

bool WithinRange(std::string_view name, std::string_view value, std::string& error) {
    for (const Range& range : TEST_FIELD_RANGES) {
        long long number = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
        bool whole = ec == std::errc() && end == value.data() + value.size();
        if (range.name == name && whole && (number < range.lowest || number > range.highest)) {
            error = fmt::format("{} takes {} to {}, not {}", name, range.lowest, range.highest, value);
            return false;
        }
    }
    return true;
}
}  // namespace

std::optional<std::string> ScriptFields::Get(std::string_view name) const {
    std::optional<Found> found = Locate(scene(), name);
    if (!found || !found->present) {
        return std::nullopt;
    }
    return found->ref ? FieldToText(*found->ref) : found->derived;
}

bool ScriptFields::Set(std::string_view name, std::string_view value, std::string& error) const {
    std::optional<Found> found = Locate(scene(), name);
    if (!found) {
        error = "unknown field " + std::string(name);
        return false;
    }
    if (!found->writable) {
        error = "field " + std::string(name) + " is read-only";
        return false;
    }
    if (!WithinRange(name, value, error)) {
        return false;
    }
    if (!FieldFromText(*found->ref, value)) {
        error = "bad value '" + std::string(value) + "' for " + std::string(name);
        return false;
    }
    if (found->written) {
        found->written();
    }
    return true;
}
