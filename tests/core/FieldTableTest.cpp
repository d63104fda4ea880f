/*
 * Checks the tables that reach fields by name and turn them to and from text. StaticFields points
 * at class-wide variables and can put back their starting values, while RecordFields describes
 * members and needs a record to reach them. Both hand out a field reference that FieldFromText
 * writes and FieldToText reads, so the tests change values through text and then look at the
 * variables themselves.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/RecordFields.h"
#include "core/StaticFields.h"

namespace {

// A class-wide state of every kind a table holds, with its starting values.
struct Tuning {
    static inline BigInt gold = 5;
    static inline float rate = 0.25f;
    static inline double share = 0.5;
    static inline int32_t speed = 2;
    static inline int64_t level = 7;
    static inline bool locked = true;
    static inline std::string key = "GameData";
    static inline MonsterRank rank = MonsterRank::Warrior;
};

TEST(StaticFields, ResetPutsBackWhatEachFieldHeldWhenTheTableWasMade) {
    // The table has to be made before the loop below changes anything, since a reset restores what
    // the fields held at this point.
    static const StaticFields table("Tuning", {{"gold", &Tuning::gold},
                                               {"rate", &Tuning::rate},
                                               {"share", &Tuning::share},
                                               {"speed", &Tuning::speed},
                                               {"level", &Tuning::level},
                                               {"locked", &Tuning::locked},
                                               {"key", &Tuning::key},
                                               {"rank", RefTo(Tuning::rank)}});
    // Each text is one its kind gives back unchanged. Some also need the full range: the gold is
    // past 64 bits, and 9000000000 is past 32.
    const char* changed[][2] = {{"gold", "-123456789012345678901234567890"},
                                {"rate", "1.5"},
                                {"share", "0.1"},
                                {"speed", "-3"},
                                {"level", "9000000000"},
                                {"locked", "false"},
                                {"key", "a b"},
                                {"rank", "God"}};
    for (auto [name, text] : changed) {
        // Stops the test on a missing name, because the next line dereferences the result.
        ASSERT_NE(table.Find(name), nullptr) << name;
        ASSERT_TRUE(FieldFromText(*table.Find(name), text)) << name;
        EXPECT_EQ(FieldToText(*table.Find(name)), text) << "read back as written: " << name;
    }
    ResetGameState();
    EXPECT_EQ(Tuning::gold, 5);
    EXPECT_EQ(Tuning::rate, 0.25f);
    EXPECT_EQ(Tuning::share, 0.5);
    EXPECT_EQ(Tuning::speed, 2);
    EXPECT_EQ(Tuning::level, 7);
    EXPECT_TRUE(Tuning::locked);
    EXPECT_EQ(Tuning::key, "GameData");
    EXPECT_EQ(Tuning::rank, MonsterRank::Warrior);
    EXPECT_EQ(table.Find("nothing"), nullptr);
}

TEST(StaticFields, TextThatIsNotTheFieldsKindLeavesItUnchanged) {
    static BigInt gold = 10;
    static int32_t speed = 1;
    static bool locked = false;
    static MonsterType type = MonsterType::Gold;
    // Close misses for each kind: 2147483648 is one more than an int32_t holds, a leading blank is
    // not skipped, and the names of enumerators and booleans are matched with their case. A number
    // such as 99 does not pass for an enumerator.
    const std::pair<FieldRef, const char*> refused[] = {
        {&gold, "1.5"},   {&gold, ""},       {&gold, "12abc"},      {&speed, "2147483648"}, {&speed, " 1"},
        {&locked, "yes"}, {&locked, "True"}, {RefTo(type), "gold"}, {RefTo(type), "99"},
    };
    for (const auto& [field, text] : refused) {
        std::string before = FieldToText(field);
        EXPECT_FALSE(FieldFromText(field, text)) << text;
        EXPECT_EQ(FieldToText(field), before) << text;
    }
}

struct Item {
    std::string id;
    EquipmentRarity rarity = EquipmentRarity::Common;
    BigInt level = 0;
};

TEST(RecordFields, EachEntryReachesItsMemberOfTheGivenRecord) {
    // The member is a template argument, so an entry belongs to no record until at() is given one.
    static const RecordField<Item> fields[] = {FieldOf<&Item::id>("id"), FieldOf<&Item::rarity>("rarity"),
                                               FieldOf<&Item::level>("level")};
    Item a, b;
    const RecordField<Item>* rarity = FindField<Item>(fields, "rarity");
    ASSERT_NE(rarity, nullptr);
    ASSERT_TRUE(FieldFromText(rarity->at(a), "Epic"));
    // Rarity is written in a and level in b, so an entry that reached the wrong record would show
    // in the checks below.
    ASSERT_TRUE(FieldFromText(FindField<Item>(fields, "level")->at(b), "12"));
    EXPECT_EQ(a.rarity, EquipmentRarity::Epic);
    EXPECT_EQ(b.rarity, EquipmentRarity::Common);
    EXPECT_EQ(b.level, 12);
    EXPECT_EQ(FieldToText(rarity->at(b)), "Common");
    EXPECT_EQ(FindField<Item>(fields, "Level"), nullptr) << "names are exact";
}

}  // namespace
