#include "app/ScriptFields.h"

#include <fmt/format.h>

#include <charconv>
#include <functional>

#include "battle/BattleSystem.h"
#include "account/UserInfoMgr.h"
#include "core/Scene.h"
#include "idle/OnLineMgr.h"
#include "save/AutoSaveSystem.h"
#include "core/StaticFields.h"
#include "equipment/Equipment.h"
#include "monster/Monster.h"
#include "player/Player.h"
#include "screens/MonsterSelectionUI.h"
#include "screens/EquipmentUI.h"

namespace {
// A field as found: a reference into the game, or a value that is only ever read. A field of
// the current monster is known, and read-only, also while there is no monster.
struct Found {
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
        return Found{ref, {}, false};
    }
    if (auto text = ItemProperty(*item, name)) {
        return Found{std::nullopt, *text, false};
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
        return save ? Found{MemberOf(*save, rest), {}, false} : Found{std::nullopt, {}, false, false};
    }
    if (owner == "OnLineMgr") {
        OnLineMgr* earnings = scene.FindObjectOfType<OnLineMgr>();
        if (rest == "goldWindow" || rest == "expWindow") {
            if (!earnings) {
                return Found{std::nullopt, {}, false, false};
            }
            const auto& window = rest == "goldWindow" ? earnings->minuteAllGoldValue : earnings->minuteAllExpValue;
            return Found{std::nullopt, OnLineMgr::WindowText(window), false};
        }
        if (FindField(OnLineMgr::Fields(), rest)) {
            return earnings ? Found{MemberOf(*earnings, rest), {}, false} : Found{std::nullopt, {}, false, false};
        }
    }
    if (owner == "UserInfoMgr" && (rest == "unionId" || rest == "displayName" || rest == "openId")) {
        const std::optional<Account>& account = UserInfoMgr::Instance().zeltoAccount;
        if (!account) {
            return Found{std::nullopt, {}, false, false};
        }
        std::string value = rest == "unionId" ? account->unionId : rest == "openId" ? account->openId : account->name;
        return Found{std::nullopt, value, false};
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
        return monster ? Found{MemberOf(*monster, rest), {}, false} : Found{std::nullopt, {}, false, false};
    }
    if (owner == "MonsterSelectionUI") {
        if (!FindField(MonsterSelectionUI::Fields(), rest)) {
            return std::nullopt;
        }
        MonsterSelectionUI* screen = SelectionScreen(battle);
        return screen ? Found{MemberOf(*screen, rest), {}, false} : Found{std::nullopt, {}, false, false};
    }
    if (owner == "BattleSystem" && battle) {
        if (auto ref = MemberOf(*battle, rest)) {
            return Found{ref, {}, true};
        }
    }
    if (owner == "EquipmentUI" && EquipmentUI::Instance) {
        if (rest == "rowCount") {
            return Found{std::nullopt, std::to_string(EquipmentUI::Instance->EquipmentObjPairs.size()),
                         false};
        }
        // A filter set by a script shows on its toggle, as one restored from a save does.
        if (auto ref = MemberOf(*EquipmentUI::Instance, rest)) {
            return Found{ref, {}, true, true, [] { EquipmentUI::Instance->SyncTogglesFromFlags(); }};
        }
    }
    if (owner == "Player") {
        if (rest == "inventoryCount") {
            return Found{std::nullopt, std::to_string(Player::inventory.size()), false};
        }
        if (auto item = ItemField(rest)) {
            return item;
        }
    }
    for (const StaticFields* table : StaticFields::All()) {
        if (table->Owner() == owner) {
            if (const FieldRef* ref = table->Find(rest)) {
                return Found{*ref, {}, true};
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
