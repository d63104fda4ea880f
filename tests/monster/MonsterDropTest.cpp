/*
 * Checks what Monster::DropEquipment hands out, from two sides. The MonsterDrop tests put a
 * scripted generator into Services and list the exact draws a drop should make, then compare the
 * item and its log lines with values worked out by hand. The DropRates tests use a generator with
 * a fixed seed, kill many monsters and compare the observed frequencies with the chances. Both
 * fixtures call ResetGameState before and after a test, because tests change static factors on
 * Monster that the drop reads.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/Log.h"
#include "core/Random.h"
#include "core/SeededRandom.h"
#include "core/Services.h"
#include "core/StaticFields.h"
#include "equipment/Equipment.h"
#include "monster/Monster.h"
#include "player/Player.h"

namespace {

// Hands out exactly the draws a test lists, and fails on any draw of another kind or range,
// so a skipped, extra or reordered draw shows up.
class ScriptedRandom : public RandomSource {
public:
    // One scripted answer. isRange decides which fields count: a range uses min, max and integer,
    // a value uses only value, and the rest stay 0.
    struct Draw {
        bool isRange;
        int min, max;
        int integer;
        float value;
    };
    static Draw V(float value) { return {false, 0, 0, 0, value}; }
    static Draw R(int min, int max, int result) { return {true, min, max, result, 0}; }

    // Appends to what is already queued, so a test can script the rarity draws first and let
    // AddPlainItemDraws add the item draws behind them.
    void Add(std::initializer_list<Draw> more) { draws.insert(draws.end(), more); }
    size_t Left() const { return draws.size(); }

    // The EXPECT checks don't stop the test, so something has to be returned even on a mismatch.
    // If a value was scripted, the answer is min, which keeps the caller inside its own range.
    int Range(int min, int max) override {
        Draw next = Next();
        EXPECT_TRUE(next.isRange) << "an integer range [" << min << ", " << max
                                  << ") where a value was scripted";
        EXPECT_EQ(next.min, min);
        EXPECT_EQ(next.max, max);
        return next.isRange ? next.integer : min;
    }
    // A range entry carries 0 as its value, so after a mismatch the caller goes on with 0.
    float Value() override {
        Draw next = Next();
        EXPECT_FALSE(next.isRange) << "a value where the range [" << next.min << ", " << next.max
                                   << ") was scripted";
        return next.value;
    }

private:
    // Taking front() of an empty deque is undefined behaviour, so running out records a failure
    // and answers with a value draw of 0. If the caller wanted a range, the kind check then fails
    // as well.
    Draw Next() {
        if (draws.empty()) {
            ADD_FAILURE() << "more draws than scripted";
            return V(0);
        }
        Draw next = draws.front();
        draws.pop_front();
        return next;
    }

    std::deque<Draw> draws;
};

using S = ScriptedRandom;

// The fixture owns the script, the services and the captured log. scope refers to services and is
// declared after it, so it is destroyed first.
class MonsterDrop : public testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        // The callback captures this and copies each line into a string, because a string_view
        // need not outlive the call. TearDown has to unsubscribe before the fixture goes away.
        logId = Log::Subscribe([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
        services.random = &script;
    }
    void TearDown() override {
        Log::Unsubscribe(logId);
        // Next catches a draw too many, and this catches a draw too few, such as a drop that
        // returned before its side roll.
        EXPECT_EQ(script.Left(), 0u) << "scripted draws left unused";
        ResetGameState();
    }

    // The monster is made with the engine generator, so only the drop meets the script.
    Monster Make(MonsterRank rank, MonsterType type = MonsterType::Normal, int level = 7) {
        // This leaves the services without a generator. Drop puts the script back, so a monster
        // made here should be dropped from through Drop.
        services.random = nullptr;
        Monster monster(type, rank, level);
        return monster;
    }
    // In Drop(Make(rank)) the argument is evaluated first, so Make has cleared the generator
    // before this body installs the script. Clearing lines here means they hold the output of this
    // one drop.
    std::shared_ptr<Equipment> Drop(const Monster& monster) {
        services.random = &script;
        lines.clear();
        return monster.DropEquipment();
    }

    // The draws after a successful drop flag: slot, set roll, main stats, side roll.
    void AddPlainItemDraws(int slot = 0) {
        // Both 1.0 values miss their rolls, so the item is no set piece and no attribute draw
        // follows the side roll. At level 7 the multipliers 5, 1 and 2 give health 35, defense 7
        // and attack 14.
        script.Add({S::R(0, 6, slot), S::V(1.0f), S::R(5, 10, 5), S::R(1, 2, 1), S::R(2, 4, 2), S::V(1.0f)});
    }

    ScriptedRandom script;
    Services services;
    ServicesScope scope{services};
    std::vector<std::string> lines;
    int logId = 0;
};

// For every rarity, a rank and split draw that give it.
struct RarityScript {
    MonsterRank rank;
    std::vector<ScriptedRandom::Draw> rarityDraws;
};

// A rank's higher rarity has the same number as the rank, which is why the cast works. Rare is 3,
// so it takes rank 3, Monarch, and the split 0.9 picks the higher half. Common has number 0 and
// comes from a Minion, which draws no split. The w draw is not included, so the caller adds it.
RarityScript ScriptFor(EquipmentRarity rarity) {
    if (rarity == EquipmentRarity::Common) {
        return {MonsterRank::Minion, {S::V(0.0f)}};
    }
    return {static_cast<MonsterRank>(static_cast<int>(rarity)), {S::V(0.0f), S::V(0.9f)}};
}

}  // namespace

TEST_F(MonsterDrop, AFullDropDrawsEveryRollInOrder) {
    Monster monster = Make(MonsterRank::Warrior, MonsterType::Thunder);
    // The order is drop flag, split, w, slot, set roll, health, defense, attack, side roll and
    // attribute. The set roll 0.01 and the side roll 0.0 both hit, which is why the attribute draw
    // is needed at the end.
    script.Add({S::V(0.0f), S::V(0.9f), S::V(1.0f), S::R(0, 6, 3), S::V(0.01f), S::R(5, 10, 9), S::R(1, 2, 1),
                S::R(2, 4, 3), S::V(0.0f), S::R(0, 6, 2)});

    auto item = Drop(monster);

    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->type, EquipmentType::Chestplate);
    EXPECT_EQ(item->rarity, EquipmentRarity::Uncommon);
    EXPECT_EQ(item->level, 7);
    EXPECT_TRUE(item->isSetItem);
    EXPECT_EQ(item->setType, MonsterType::Thunder);
    // The multipliers 9, 1 and 3 times level 7 give 63, 7 and 21.
    EXPECT_EQ(item->health, 63);
    EXPECT_EQ(item->defense, 7);
    EXPECT_EQ(item->attack, 21);
    EXPECT_EQ(item->subAttribute, EquipmentAttributeType::LifeSteal);
    // LifeSteal is worth 5 times the rarity number, and Uncommon is number 1.
    EXPECT_EQ(item->LifeSteal, 5);
    EXPECT_EQ(item->upgradeLevel, 0);
    EXPECT_EQ(item->ascendinglevelMax, 5);
    // The id doesn't come from the script, so only its shape can be checked: the digit 4 marks the
    // version and one of 8, 9, a or b the variant.
    EXPECT_TRUE(std::regex_match(
        item->id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << "a random identifier of version 4: " << item->id;
    EXPECT_EQ(lines, (std::vector<std::string>{"rank:Warrior", "副属性:LifeSteal 装备稀有度枚举：Uncommon"}));
}

// The split draw is widened to double, so 0.7f (just below 0.7) still gives the lower rarity.
TEST_F(MonsterDrop, EachRankSplitsItsTwoRaritiesAtSevenTenths) {
    struct Case {
        MonsterRank rank;
        float split;
        EquipmentRarity rarity;
    };
    using R = EquipmentRarity;
    using M = MonsterRank;
    // 0.7f and 0.70000005f are neighbouring floats, so the two Warrior rows pin the threshold
    // between them. The other rows cover both halves of each rank that has a split.
    const std::vector<Case> cases{
        {M::Warrior, 0.0f, R::Common},
        {M::Warrior, 0.7f, R::Common},
        {M::Warrior, 0.70000005f, R::Uncommon},
        {M::Commander, 0.69f, R::Uncommon},
        {M::Commander, 0.95f, R::Superior},
        {M::Monarch, 0.5f, R::Superior},
        {M::Monarch, 0.8f, R::Rare},
        {M::Emperor, 0.3f, R::Rare},
        {M::Emperor, 0.71f, R::Epic},
        {M::God, 0.1f, R::Epic},
        {M::God, 0.99f, R::Legendary},
        {M::Supergod, 0.6999f, R::Legendary},
        {M::Supergod, 1.0f, R::Transcendent},
    };
    for (const Case& c : cases) {
        // The flag 0.0 is below each rank's chance. The w draw of 0.5 is consumed even though the
        // roll succeeded.
        script.Add({S::V(0.0f), S::V(c.split), S::V(0.5f)});
        AddPlainItemDraws();
        auto item = Drop(Make(c.rank));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->rarity, c.rarity) << "rank " << static_cast<int>(c.rank) << ", split " << c.split;
        // The plain item misses its side roll, so the rank line is the only output.
        EXPECT_EQ(lines, std::vector<std::string>{"rank:" + std::string(EnumName(c.rank))});
    }
}

TEST_F(MonsterDrop, AMinionDrawsNoSplit) {
    // Were a split drawn, it would take the 0.5, and the w draw would then run into the slot range
    // and fail the script.
    script.Add({S::V(0.0f), S::V(0.5f)});
    AddPlainItemDraws();
    auto item = Drop(Make(MonsterRank::Minion));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->rarity, EquipmentRarity::Common);
}

// A failed roll still draws w; only w exactly 0 lets an item through, always Common.
TEST_F(MonsterDrop, AFailedRollDropsNothingUnlessWIsZero) {
    // Each rank is paired with its current chance. A draw equal to the chance must miss, so a
    // success needs a draw strictly below it.
    const std::vector<std::pair<MonsterRank, float>> rates{
        {MonsterRank::Minion, Monster::commondl},       {MonsterRank::Warrior, Monster::uncommondl},
        {MonsterRank::Commander, Monster::superiordl},  {MonsterRank::Monarch, Monster::raredl},
        {MonsterRank::Emperor, Monster::epicdl},        {MonsterRank::God, Monster::legendarydl},
        {MonsterRank::Supergod, Monster::transcendendl}};
    for (const auto& [rank, rate] : rates) {
        // A missed flag leads straight to w with no split in between, so two draws are enough.
        // Even a tiny positive w gives nothing.
        script.Add({S::V(rate), S::V(0.000001f)});
        EXPECT_EQ(Drop(Make(rank)), nullptr) << "rank " << static_cast<int>(rank);
        // Checked here as well as in TearDown, since a leftover draw would otherwise be used up by
        // the second half of this round.
        EXPECT_EQ(script.Left(), 0u);

        // 0.99 misses at each rank's chance, and w is exactly 0. The item draws follow without a
        // split, so even a Supergod yields a Common item.
        script.Add({S::V(0.99f), S::V(0.0f)});
        AddPlainItemDraws();
        auto item = Drop(Make(rank));
        ASSERT_NE(item, nullptr) << "rank " << static_cast<int>(rank);
        EXPECT_EQ(item->rarity, EquipmentRarity::Common);
    }
}

// The chances come from the factors as they are when the monster dies.
TEST_F(MonsterDrop, TheChancesAreRecomputedFirst) {
    // Made before the factors change, so a chance stored at construction would fail this test.
    Monster minion = Make(MonsterRank::Minion);
    // The factor is a percentage added to 100, so 1200 turns the Minion's 0.08 into 0.08 * 13 =
    // 1.04. In the same way 100 in tzxs doubles the set chance from 0.05 to 0.1.
    Monster::zbxs = 1200;
    Monster::tzxs = 100;
    // The flag 1.0 would miss without the raised chance, and the set roll 0.099 lies between the
    // old 0.05 and the new 0.1, so each proves its own factor.
    script.Add({S::V(1.0f), S::V(0.5f), S::R(0, 6, 5), S::V(0.099f), S::R(5, 10, 5), S::R(1, 2, 1),
                S::R(2, 4, 2), S::V(1.0f)});
    auto item = Drop(minion);
    ASSERT_NE(item, nullptr) << "a Minion's chance is 1.04 with the raised factor";
    EXPECT_EQ(item->type, EquipmentType::Boots);
    EXPECT_TRUE(item->isSetItem) << "the set chance is 0.1 with the raised factor";
}

TEST_F(MonsterDrop, TheSetRollMakesASetPieceOfTheMonstersType) {
    // chestplatedl1 is the limit of the set roll, whatever slot the item has. A draw equal to it
    // misses, and the item then keeps the set type Normal instead of the monster's Gold.
    const std::vector<std::tuple<float, bool, MonsterType>> cases{
        {0.0f, true, MonsterType::Gold},
        {0.049f, true, MonsterType::Gold},
        {Monster::chestplatedl1, false, MonsterType::Normal}};
    for (const auto& [draw, isSet, setType] : cases) {
        Monster gold = Make(MonsterRank::Minion, MonsterType::Gold);
        script.Add({S::V(0.0f), S::V(0.5f), S::R(0, 6, 1), S::V(draw), S::R(5, 10, 5), S::R(1, 2, 1),
                    S::R(2, 4, 2), S::V(1.0f)});
        auto item = Drop(gold);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->isSetItem, isSet) << draw;
        EXPECT_EQ(item->setType, setType) << draw;
    }
}

TEST_F(MonsterDrop, MainStatsAreSmallMultiplesOfTheLevel) {
    // The health range [5, 10) is tried at both ends and in the middle, the attack range [2, 4) at
    // both of its values. Defense has the single result 1 in [1, 2), yet it still takes a draw.
    const std::vector<std::array<int, 6>> cases{
        // health draw, defense draw, attack draw -> health, defense, attack at level 7
        {5, 1, 2, 35, 7, 14},
        {9, 1, 3, 63, 7, 21},
        {7, 1, 2, 49, 7, 14},
    };
    for (const auto& c : cases) {
        // The set and side rolls miss, which leaves the main stats as the only thing that varies.
        script.Add({S::V(0.0f), S::V(0.5f), S::R(0, 6, 0), S::V(1.0f), S::R(5, 10, c[0]), S::R(1, 2, c[1]),
                    S::R(2, 4, c[2]), S::V(1.0f)});
        auto item = Drop(Make(MonsterRank::Minion));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->health, c[3]);
        EXPECT_EQ(item->defense, c[4]);
        EXPECT_EQ(item->attack, c[5]);
    }
}

// Without a side attribute the item keeps PierceArmor with every side value 0, and nothing is logged.
TEST_F(MonsterDrop, AMissedSideRollLeavesNoSideAttribute) {
    // The split 0.9 makes a Supergod's item Transcendent, number 6. A side value granted by
    // mistake would then show up, while on a Common item it would be 0 anyway.
    script.Add({S::V(0.0f), S::V(0.9f), S::V(0.5f)});
    // chestplatedl is the limit of the side roll. A draw equal to it misses, so no attribute draw
    // is scripted after it.
    script.Add({S::R(0, 6, 2), S::V(1.0f), S::R(5, 10, 5), S::R(1, 2, 1), S::R(2, 4, 2),
                S::V(Monster::chestplatedl)});
    auto item = Drop(Make(MonsterRank::Supergod));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->subAttribute, EquipmentAttributeType::PierceArmor);
    for (const auto& [label, value] : item->GetStats()) {
        if (label != Equipment::HEALTH && label != Equipment::DEFENSE && label != Equipment::ATTACK) {
            EXPECT_EQ(value, 0) << label;
        }
    }
    EXPECT_EQ(lines, std::vector<std::string>{"rank:Supergod"});
}

TEST_F(MonsterDrop, ASideAttributeIsWorthAMultipleOfTheRarityNumber) {
    struct Case {
        EquipmentAttributeType attribute;
        EquipmentRarity rarity;
        std::string_view label;
        int value;
    };
    using A = EquipmentAttributeType;
    using R = EquipmentRarity;
    // Each value is a factor times the rarity number: 5 for PierceArmor, LifeSteal and
    // CriticalStrike, 3 for ThornsDamage and DamageReduction, 1 for ExtraDamage. Rare PierceArmor
    // is 5 * 3 = 15. Common is number 0, so its side attribute is chosen and logged but worth 0.
    const std::vector<Case> cases{
        {A::PierceArmor, R::Common, "穿甲", 0},           {A::PierceArmor, R::Rare, "穿甲", 15},
        {A::ExtraDamage, R::Transcendent, "额外伤害", 6}, {A::LifeSteal, R::Epic, "吸血", 20},
        {A::ThornsDamage, R::Legendary, "反伤", 15},      {A::DamageReduction, R::Superior, "增伤", 6},
        {A::CriticalStrike, R::Uncommon, "连击", 5},      {A::CriticalStrike, R::Common, "连击", 0},
    };
    for (const Case& c : cases) {
        RarityScript rarity = ScriptFor(c.rarity);
        for (const auto& draw : rarity.rarityDraws) {
            // Add takes an initializer list, which a vector can't be turned into, so the draws go
            // in one at a time.
            script.Add({draw});
        }
        // Starts with the w draw that ScriptFor leaves out. The side roll 0.0 hits, so the last
        // range picks the attribute by its enum number.
        script.Add({S::V(0.5f), S::R(0, 6, 0), S::V(1.0f), S::R(5, 10, 5), S::R(1, 2, 1), S::R(2, 4, 2),
                    S::V(0.0f), S::R(0, 6, static_cast<int>(c.attribute))});
        auto item = Drop(Make(rarity.rank));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->rarity, c.rarity);
        EXPECT_EQ(item->subAttribute, c.attribute);
        // Looks at the other side values too, so a value written to the wrong attribute fails
        // here.
        for (const auto& [label, value] : item->GetStats()) {
            if (label == c.label) {
                EXPECT_EQ(value, c.value) << label;
            } else if (label != Equipment::HEALTH && label != Equipment::DEFENSE &&
                       label != Equipment::ATTACK) {
                EXPECT_EQ(value, 0) << label << " beside " << c.label;
            }
        }
        // Stops the test if the side line is missing, because the next check indexes it.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1], "副属性:" + std::string(EnumName(c.attribute)) + " 装备稀有度枚举：" +
                                std::string(EnumName(c.rarity)));
    }
}

// Drop statistics with a seeded generator: deterministic, and with enough kills that each observed
// rate must sit within about four standard deviations of its chance.
class DropRates : public testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        services.random = &seeded;
    }
    void TearDown() override { ResetGameState(); }

    // The standard deviation of an observed rate is sqrt(p * (1 - p) / n), and 4.5 of them are
    // allowed. For a chance of 0.08 over 200000 kills that is about 0.0027.
    static double Tolerance(double chance, int trials) {
        return 4.5 * std::sqrt(chance * (1 - chance) / trials);
    }

    // A fixed seed gives the same draws on each run, and since each test gets a new fixture, each
    // starts from the beginning of the sequence.
    SeededRandom seeded{20240601};
    Services services;
    ServicesScope scope{services};
};

TEST_F(DropRates, EachRankDropsAtItsChance) {
    constexpr int KILLS = 200000;
    // Written as literals rather than read from Monster, so a changed base chance fails here.
    // Neighbouring ranks differ by 0.01, well beyond the tolerance of about 0.0027.
    const std::vector<std::pair<MonsterRank, double>> chances{
        {MonsterRank::Minion, 0.08},  {MonsterRank::Warrior, 0.07}, {MonsterRank::Commander, 0.06},
        {MonsterRank::Monarch, 0.05}, {MonsterRank::Emperor, 0.04}, {MonsterRank::God, 0.03},
        {MonsterRank::Supergod, 0.02}};
    for (const auto& [rank, chance] : chances) {
        Monster monster(MonsterType::Normal, rank, 1);
        int drops = 0;
        for (int kill = 0; kill < KILLS; ++kill) {
            drops += monster.DropEquipment() != nullptr;
        }
        EXPECT_NEAR(static_cast<double>(drops) / KILLS, chance, Tolerance(chance, KILLS))
            << "rank " << static_cast<int>(rank);
    }
}

// With every kill dropping, the rarity split, the set and side chances and the uniform slot and
// attribute picks can be measured on the items themselves.
TEST_F(DropRates, DroppedItemsFollowTheirRolls) {
    constexpr int KILLS = 40000;
    // Raises even the Supergod's 0.02 to 0.02 * 101 = 2.02, so no flag can miss.
    Monster::zbxs = 10000;
    Monster::Dlxs = 100;  // set and side chances 0.1
    // Side attributes are counted by their log line, because an item without one also reports
    // PierceArmor.
    int sideLines = 0;
    int logId =
        Log::Subscribe([&](LogLevel, std::string_view line) { sideLines += line.starts_with("副属性:"); });
    // Starts at 1 because rank 0, the Minion, has no split to measure.
    for (int rank = 1; rank < EnumCount<MonsterRank>; ++rank) {
        Monster monster(MonsterType::Defense, static_cast<MonsterRank>(rank), 1);
        int lower = 0, sets = 0, sides = 0;
        std::map<EquipmentType, int> slots;
        std::map<EquipmentAttributeType, int> attributes;
        for (int kill = 0; kill < KILLS; ++kill) {
            int linesBefore = sideLines;
            auto item = monster.DropEquipment();
            ASSERT_NE(item, nullptr);
            // The lower rarity of a rank has the rank's number minus one.
            lower += item->rarity == static_cast<EquipmentRarity>(rank - 1);
            sets += item->isSetItem;
            ++slots[item->type];
            if (sideLines > linesBefore) {
                ++sides;
                ++attributes[item->subAttribute];
            }
        }
        SCOPED_TRACE("rank " + std::to_string(rank));
        EXPECT_NEAR(static_cast<double>(lower) / KILLS, 0.7, Tolerance(0.7, KILLS));
        EXPECT_NEAR(static_cast<double>(sets) / KILLS, 0.1, Tolerance(0.1, KILLS));
        EXPECT_NEAR(static_cast<double>(sides) / KILLS, 0.1, Tolerance(0.1, KILLS));
        // A slot that never dropped would have no entry in the map, and the loop below would pass
        // over it unnoticed.
        ASSERT_EQ(slots.size(), 6u);
        for (const auto& [slot, count] : slots) {
            EXPECT_NEAR(static_cast<double>(count) / KILLS, 1.0 / 6, Tolerance(1.0 / 6, KILLS));
        }
        ASSERT_EQ(attributes.size(), 6u);
        for (const auto& [attribute, count] : attributes) {
            // Only about a tenth of the items have a side attribute, so the share and its
            // tolerance are based on sides, not on KILLS.
            EXPECT_NEAR(static_cast<double>(count) / sides, 1.0 / 6, Tolerance(1.0 / 6, sides));
        }
    }
    Log::Unsubscribe(logId);
}

TEST_F(DropRates, ARaisedEquipmentFactorMakesEveryMinionKillDrop) {
    constexpr int KILLS = 20000;
    // 0.08 * 13 = 1.04 lies above any draw up to 1, so each kill must drop.
    Monster::zbxs = 1200;
    Monster minion(MonsterType::Normal, MonsterRank::Minion, 7);
    std::set<std::string> ids;
    std::set<long> healths, attacks;
    for (int kill = 0; kill < KILLS; ++kill) {
        auto item = minion.DropEquipment();
        ASSERT_NE(item, nullptr) << "kill " << kill;
        EXPECT_EQ(item->rarity, EquipmentRarity::Common);
        EXPECT_EQ(item->level, 7);
        EXPECT_EQ(item->defense, 7);
        healths.insert(static_cast<long>(static_cast<double>(item->health)));
        attacks.insert(static_cast<long>(static_cast<double>(item->attack)));
        ids.insert(item->id);
    }
    // These are 5 to 9 times level 7, and the attacks below are 2 and 3 times 7. Exact sets also
    // show that the upper bounds are exclusive: 70 and 28 must not appear.
    EXPECT_EQ(healths, (std::set<long>{35, 42, 49, 56, 63}));
    EXPECT_EQ(attacks, (std::set<long>{14, 21}));
    EXPECT_EQ(ids.size(), static_cast<size_t>(KILLS)) << "every item gets its own id";
}
