// The game's enumerations, each stored as a 32-bit integer, and their names: the save game and the
// log lines write an enumeration by its exact name. A value outside the list stays representable.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The kind of monster; the first six also name the six equipment sets.
enum class MonsterType : int32_t {
    Normal,
    Gold,
    Exp,
    Damage,
    Defense,
    Health,
    Wind,
    Rain,
    Thunder,
    Cloud,
    Fog,
    Sunny,
    Sky,
};

enum class MonsterRank : int32_t { Minion, Warrior, Commander, Monarch, Emperor, God, Supergod };

// The six equipment slots.
enum class EquipmentType : int32_t { Helmet, Necklace, Gloves, Chestplate, Leggings, Boots };

enum class EquipmentRarity : int32_t { Common, Uncommon, Superior, Rare, Epic, Legendary, Transcendent };

// The one side attribute of an item.
enum class EquipmentAttributeType : int32_t {
    PierceArmor,
    ExtraDamage,
    LifeSteal,
    ThornsDamage,
    DamageReduction,
    CriticalStrike,
};

// The kind of a battle-log message, which picks its colour.
enum class LogType : int32_t {
    Info,
    PlayerDamage,
    MonsterDamage,
    PlayerHeal,
    MonsterDeath,
    PlayerDeath,
    ExpGain,
    GoldGain,
    LevelUp,
    Warning,
    Error,
};

// The names of each enumeration, indexed by value: every enumeration counts up from 0.
template <class E>
struct EnumNames {};

template <>
struct EnumNames<MonsterType> {
    static constexpr auto names =
        std::to_array<std::string_view>({"Normal", "Gold", "Exp", "Damage", "Defense", "Health", "Wind",
                                         "Rain", "Thunder", "Cloud", "Fog", "Sunny", "Sky"});
};

template <>
struct EnumNames<MonsterRank> {
    static constexpr auto names = std::to_array<std::string_view>(
        {"Minion", "Warrior", "Commander", "Monarch", "Emperor", "God", "Supergod"});
};

template <>
struct EnumNames<EquipmentType> {
    static constexpr auto names =
        std::to_array<std::string_view>({"Helmet", "Necklace", "Gloves", "Chestplate", "Leggings", "Boots"});
};

template <>
struct EnumNames<EquipmentRarity> {
    static constexpr auto names = std::to_array<std::string_view>(
        {"Common", "Uncommon", "Superior", "Rare", "Epic", "Legendary", "Transcendent"});
};

template <>
struct EnumNames<EquipmentAttributeType> {
    static constexpr auto names = std::to_array<std::string_view>(
        {"PierceArmor", "ExtraDamage", "LifeSteal", "ThornsDamage", "DamageReduction", "CriticalStrike"});
};

template <>
struct EnumNames<LogType> {
    static constexpr auto names = std::to_array<std::string_view>(
        {"Info", "PlayerDamage", "MonsterDamage", "PlayerHeal", "MonsterDeath", "PlayerDeath", "ExpGain",
         "GoldGain", "LevelUp", "Warning", "Error"});
};

template <class E>
concept GameEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::names;
};

// The number of declared values: E(0) .. E(EnumCount<E> - 1).
template <GameEnum E>
constexpr int EnumCount = static_cast<int>(EnumNames<E>::names.size());

// The exact name, or an empty string_view for a value outside the enumeration.
template <GameEnum E>
constexpr std::string_view EnumName(E value) {
    auto index = static_cast<int32_t>(value);
    return index >= 0 && index < EnumCount<E> ? EnumNames<E>::names[index] : std::string_view();
}

// The name, or the decimal number for a value outside the enumeration ("42").
template <GameEnum E>
std::string EnumToString(E value) {
    std::string_view name = EnumName(value);
    return name.empty() ? std::to_string(static_cast<int32_t>(value)) : std::string(name);
}

namespace detail {
// The index of text in names, or -1.
int IndexOfName(std::span<const std::string_view> names, std::string_view text);
}  // namespace detail

// Exact, case-sensitive names only; on failure returns false and leaves result as it was.
template <GameEnum E>
bool TryParseEnum(std::string_view text, E& result) {
    int index = detail::IndexOfName(EnumNames<E>::names, text);
    if (index < 0)
        return false;
    result = static_cast<E>(index);
    return true;
}
