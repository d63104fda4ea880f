#include "app/ScriptFields.h"

#include "app/ScriptValue.h"
#include "battle/BattleSystem.h"
#include "equipment/Equipment.h"
#include "monster/Monster.h"
#include "player/Player.h"

namespace {
// A field is found anew at each access: the battle and its monster change during a run.
template <class T, class Locate>
auto Reader(Locate locate) {
    return [locate]() -> std::optional<std::string> {
        if (T* value = locate()) {
            return ScriptValue::ToText(*value);
        }
        return std::nullopt;
    };
}

template <class T, class Locate>
auto Writer(Locate locate) {
    return [locate](std::string_view text) {
        T* value = locate();
        T parsed{};
        if (!value || !ScriptValue::FromText(text, parsed)) {
            return false;
        }
        *value = parsed;
        return true;
    };
}

BattleSystem* Battle() {
    return BattleSystem::instance;
}
Monster* CurrentMonster() {
    return Battle() ? Battle()->currentMonster.get() : nullptr;
}

using ItemReader = std::function<std::string(const Equipment&)>;

template <class T>
ItemReader ItemField(T Equipment::*member) {
    return [member](const Equipment& item) { return ScriptValue::ToText(item.*member); };
}

template <class T>
ItemReader ItemProperty(T (Equipment::*property)() const) {
    return [property](const Equipment& item) { return std::string((item.*property)()); };
}

const std::map<std::string, ItemReader, std::less<>>& ItemFields() {
    static const std::map<std::string, ItemReader, std::less<>> fields = {
        {"id", ItemField(&Equipment::id)},
        {"type", ItemField(&Equipment::type)},
        {"rarity", ItemField(&Equipment::rarity)},
        {"isLock", ItemField(&Equipment::isLock)},
        {"level", ItemField(&Equipment::level)},
        {"isSetItem", ItemField(&Equipment::isSetItem)},
        {"setType", ItemField(&Equipment::setType)},
        {"_health", ItemField(&Equipment::_health)},
        {"health", ItemField(&Equipment::health)},
        {"defense", ItemField(&Equipment::defense)},
        {"attack", ItemField(&Equipment::attack)},
        {"subAttribute", ItemField(&Equipment::subAttribute)},
        {"PierceArmor", ItemField(&Equipment::PierceArmor)},
        {"ExtraDamage", ItemField(&Equipment::ExtraDamage)},
        {"LifeSteal", ItemField(&Equipment::LifeSteal)},
        {"ThornsDamage", ItemField(&Equipment::ThornsDamage)},
        {"DamageReduction", ItemField(&Equipment::DamageReduction)},
        {"CriticalStrike", ItemField(&Equipment::CriticalStrike)},
        {"upgradeLevel", ItemField(&Equipment::upgradeLevel)},
        {"ascendinglevel", ItemField(&Equipment::ascendinglevel)},
        {"ascendinglevelMax", ItemField(&Equipment::ascendinglevelMax)},
        {"GetNameByEquipmentType", ItemProperty<std::string_view>(&Equipment::GetNameByEquipmentType)},
        {"GetNameByEquipmentRarity", ItemProperty<std::string_view>(&Equipment::GetNameByEquipmentRarity)},
        {"GetSetTypeNameByMonsterType",
         ItemProperty<std::string_view>(&Equipment::GetSetTypeNameByMonsterType)},
    };
    return fields;
}

// The item a name such as "Player.inventory[3]" or "Player.equippedItems[Boots]" points at.
const Equipment* ItemAt(std::string_view where) {
    constexpr std::string_view INVENTORY = "Player.inventory[";
    constexpr std::string_view EQUIPPED = "Player.equippedItems[";
    if (where.empty() || where.back() != ']') {
        return nullptr;
    }
    if (where.starts_with(INVENTORY)) {
        size_t index = 0;
        std::string_view digits = where.substr(INVENTORY.size(), where.size() - INVENTORY.size() - 1);
        if (!ScriptValue::FromText(digits, index) || index >= Player::inventory.size()) {
            return nullptr;
        }
        return Player::inventory[index].get();
    }
    if (where.starts_with(EQUIPPED)) {
        EquipmentType slot{};
        if (!TryParseEnum(where.substr(EQUIPPED.size(), where.size() - EQUIPPED.size() - 1), slot)) {
            return nullptr;
        }
        return Player::GetEquipmentByEquipmentType(slot).get();
    }
    return nullptr;
}
}  // namespace

ScriptFields::ScriptFields() {
    AddPlayerFields();
    AddMonsterFactors();
    AddBattleFields();
    AddCurrentMonsterFields();
}

std::optional<std::string> ScriptFields::Get(std::string_view name) const {
    auto found = fields.find(name);
    if (found == fields.end()) {
        return GetItemField(name);
    }
    return found->second.get();
}

std::optional<std::string> ScriptFields::GetItemField(std::string_view name) {
    size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        return std::nullopt;
    }
    auto reader = ItemFields().find(name.substr(dot + 1));
    const Equipment* item = ItemAt(name.substr(0, dot));
    if (reader == ItemFields().end() || !item) {
        return std::nullopt;
    }
    return reader->second(*item);
}

bool ScriptFields::Set(std::string_view name, std::string_view value, std::string& error) const {
    auto found = fields.find(name);
    if (found == fields.end()) {
        error = "unknown field " + std::string(name);
        return false;
    }
    if (!found->second.set) {
        error = "field " + std::string(name) + " is read-only";
        return false;
    }
    if (!found->second.set(value)) {
        error = "bad value '" + std::string(value) + "' for " + std::string(name);
        return false;
    }
    return true;
}

void ScriptFields::AddPlayerFields() {
    for (std::string_view name : Player::FieldNames()) {
        auto locate = [name] { return Player::FieldByName(name); };
        fields["Player." + std::string(name)] = {Reader<BigInt>(locate), Writer<BigInt>(locate)};
    }
    fields["Player.inventoryCount"] = {[] { return std::optional(std::to_string(Player::inventory.size())); },
                                       {}};
}

void ScriptFields::AddMonsterFactors() {
    auto add = [this](const char* name, float* factor, bool writable) {
        auto locate = [factor] { return factor; };
        Field field{Reader<float>(locate), {}};
        if (writable) {
            field.set = Writer<float>(locate);
        }
        fields[std::string("Monster.") + name] = std::move(field);
    };
    add("zbxs", &Monster::zbxs, true);
    add("tzxs", &Monster::tzxs, true);
    add("fsxxs", &Monster::fsxxs, true);
    add("Dlxs", &Monster::Dlxs, true);
    add("commondl", &Monster::commondl, false);
    add("uncommondl", &Monster::uncommondl, false);
    add("superiordl", &Monster::superiordl, false);
    add("raredl", &Monster::raredl, false);
    add("epicdl", &Monster::epicdl, false);
    add("legendarydl", &Monster::legendarydl, false);
    add("transcendendl", &Monster::transcendendl, false);
    add("chestplatedl1", &Monster::chestplatedl1, false);
    add("chestplatedl", &Monster::chestplatedl, false);
    auto tzcs = [] { return &Monster::tzcs; };
    fields["Monster.tzcs"] = {Reader<int>(tzcs), Writer<int>(tzcs)};
}

void ScriptFields::AddBattleFields() {
    auto multiplier = [] { return &BattleSystem::attackSpeedMultiplier; };
    auto multiplierMax = [] { return &BattleSystem::attackSpeedMultiplierMax; };
    auto type = [] { return Battle() ? &Battle()->selectableMonsterType : nullptr; };
    auto rank = [] { return Battle() ? &Battle()->selectableMonsterRank : nullptr; };
    auto level = [] { return Battle() ? &Battle()->selectableMonsterLevel : nullptr; };
    auto gold = [] { return Battle() ? &Battle()->MonsterTotalGold : nullptr; };
    auto exp = [] { return Battle() ? &Battle()->MonsterTotalExp : nullptr; };
    fields["BattleSystem.attackSpeedMultiplier"] = {Reader<int32_t>(multiplier), Writer<int32_t>(multiplier)};
    fields["BattleSystem.attackSpeedMultiplierMax"] = {Reader<int32_t>(multiplierMax),
                                                       Writer<int32_t>(multiplierMax)};
    fields["BattleSystem.selectableMonsterType"] = {Reader<MonsterType>(type), Writer<MonsterType>(type)};
    fields["BattleSystem.selectableMonsterRank"] = {Reader<MonsterRank>(rank), Writer<MonsterRank>(rank)};
    fields["BattleSystem.selectableMonsterLevel"] = {Reader<int64_t>(level), Writer<int64_t>(level)};
    fields["BattleSystem.MonsterTotalGold"] = {Reader<BigInt>(gold), Writer<BigInt>(gold)};
    fields["BattleSystem.MonsterTotalExp"] = {Reader<BigInt>(exp), Writer<BigInt>(exp)};
}

void ScriptFields::AddCurrentMonsterFields() {
    auto add = [this](const char* name, auto member) {
        using T = std::remove_reference_t<decltype(std::declval<Monster&>().*member)>;
        auto locate = [member]() -> T* { return CurrentMonster() ? &(CurrentMonster()->*member) : nullptr; };
        fields[std::string("currentMonster.") + name] = {Reader<T>(locate), {}};
    };
    add("type", &Monster::type);
    add("rank", &Monster::rank);
    add("level", &Monster::level);
    add("attack", &Monster::attack);
    add("defense", &Monster::defense);
    add("maxHealth", &Monster::maxHealth);
    add("currentHealth", &Monster::currentHealth);
    add("goldReward", &Monster::goldReward);
    add("expReward", &Monster::expReward);
}
