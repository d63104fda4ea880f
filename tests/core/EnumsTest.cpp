/*
 * Fixes the number, name and count of the values in each game enumeration, and how text and
 * numbers outside them are treated. ExpectNames takes a table of number and name pairs and runs
 * each one through EnumName, EnumToString and TryParseEnum, so both directions are held to the
 * same table. The later tests cover the edges: numbers with no name, and text that must not parse.
 */
#include "core/Enums.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

namespace {

using NameTable = std::vector<std::pair<int32_t, std::string_view>>;

// Every value has its exact name, both ways, and the table covers the whole enumeration.
template <class E>
void ExpectNames(const NameTable& table) {
    // Catches a value added to the enumeration without a row here, which the loop below would not
    // notice. For MonsterType, rows 0 to 12 require a count of 13.
    EXPECT_EQ(EnumCount<E>, static_cast<int>(table.size()));
    for (auto [number, name] : table) {
        E value = static_cast<E>(number);
        EXPECT_EQ(EnumName(value), name);
        EXPECT_EQ(EnumToString(value), name);
        // Starts at -1, a number in none of the tables, so the comparison below passes only if the
        // parser really wrote its result.
        E parsed = static_cast<E>(-1);
        EXPECT_TRUE(TryParseEnum(name, parsed)) << name;
        EXPECT_EQ(parsed, value) << name;
    }
}

TEST(EnumsTest, MonsterType) {
    // The numbers are written out rather than taken from the enumerators, so reordering or
    // inserting a value fails even when the names stay the same.
    ExpectNames<MonsterType>({{0, "Normal"},
                              {1, "Gold"},
                              {2, "Exp"},
                              {3, "Damage"},
                              {4, "Defense"},
                              {5, "Health"},
                              {6, "Wind"},
                              {7, "Rain"},
                              {8, "Thunder"},
                              {9, "Cloud"},
                              {10, "Fog"},
                              {11, "Sunny"},
                              {12, "Sky"}});
}

TEST(EnumsTest, MonsterRank) {
    ExpectNames<MonsterRank>({{0, "Minion"},
                              {1, "Warrior"},
                              {2, "Commander"},
                              {3, "Monarch"},
                              {4, "Emperor"},
                              {5, "God"},
                              {6, "Supergod"}});
}

TEST(EnumsTest, EquipmentType) {
    ExpectNames<EquipmentType>(
        {{0, "Helmet"}, {1, "Necklace"}, {2, "Gloves"}, {3, "Chestplate"}, {4, "Leggings"}, {5, "Boots"}});
}

TEST(EnumsTest, EquipmentRarity) {
    ExpectNames<EquipmentRarity>({{0, "Common"},
                                  {1, "Uncommon"},
                                  {2, "Superior"},
                                  {3, "Rare"},
                                  {4, "Epic"},
                                  {5, "Legendary"},
                                  {6, "Transcendent"}});
}

TEST(EnumsTest, EquipmentAttributeType) {
    ExpectNames<EquipmentAttributeType>({{0, "PierceArmor"},
                                         {1, "ExtraDamage"},
                                         {2, "LifeSteal"},
                                         {3, "ThornsDamage"},
                                         {4, "DamageReduction"},
                                         {5, "CriticalStrike"}});
}

TEST(EnumsTest, LogType) {
    ExpectNames<LogType>({{0, "Info"},
                          {1, "PlayerDamage"},
                          {2, "MonsterDamage"},
                          {3, "PlayerHeal"},
                          {4, "MonsterDeath"},
                          {5, "PlayerDeath"},
                          {6, "ExpGain"},
                          {7, "GoldGain"},
                          {8, "LevelUp"},
                          {9, "Warning"},
                          {10, "Error"}});
}

TEST(EnumsTest, StoredAsThirtyTwoBitIntegers) {
    static_assert(sizeof(MonsterType) == 4 && sizeof(MonsterRank) == 4 && sizeof(EquipmentType) == 4);
    static_assert(sizeof(EquipmentRarity) == 4 && sizeof(EquipmentAttributeType) == 4 &&
                  sizeof(LogType) == 4);
    // As a static_assert this also requires EnumName to work in constant expressions; making it a
    // run-time function stops the build.
    static_assert(EnumName(EquipmentRarity::Legendary) == "Legendary");
}

TEST(EnumsTest, ValueOutsideTheEnumerationStaysRepresentable) {
    struct Case {
        int32_t number;
        const char* text;
    };
    // 13 is the first number past Sky, which is 12. The negative cases matter because the
    // underlying type is signed: a lookup that checked only the upper bound would let them
    // through.
    const Case cases[] = {
        {13, "13"}, {42, "42"}, {-1, "-1"}, {std::numeric_limits<int32_t>::min(), "-2147483648"}};
    for (const Case& c : cases) {
        auto type = static_cast<MonsterType>(c.number);
        EXPECT_EQ(static_cast<int32_t>(type), c.number);
        // The two functions differ here: EnumName answers with empty text, while EnumToString
        // falls back to the decimal number, so 42 gives "42".
        EXPECT_TRUE(EnumName(type).empty());
        EXPECT_EQ(EnumToString(type), c.text);
    }
    // Each number is one past the last value of its enumeration: Boots is 5, Transcendent 6 and
    // Error 10.
    EXPECT_TRUE(EnumName(static_cast<EquipmentType>(6)).empty());
    EXPECT_EQ(EnumToString(static_cast<EquipmentRarity>(7)), "7");
    EXPECT_EQ(EnumToString(static_cast<LogType>(11)), "11");
}

TEST(EnumsTest, ParsesExactNamesOnly) {
    // Near misses of valid names: wrong case, stray spaces, a number, a comma-separated list, a
    // name cut short or run on, and Minion, which belongs to MonsterRank.
    const char* rejected[] = {"",  "gold",     "GOLD", " Gold", "Gold ",
                              "1", "Gold,Exp", "Gol",  "Goldd", "Minion"};
    for (const char* text : rejected) {
        // Sky is not what any rejected text resembles, so finding it unchanged shows that a failed
        // parse leaves the caller's variable alone.
        MonsterType result = MonsterType::Sky;
        EXPECT_FALSE(TryParseEnum(text, result)) << text;
        EXPECT_EQ(result, MonsterType::Sky) << text;
    }
    LogType log = LogType::Info;
    EXPECT_TRUE(TryParseEnum("Error", log));
    EXPECT_EQ(log, LogType::Error);
}

}  // namespace
