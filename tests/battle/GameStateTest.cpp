/*
 * Changes every field listed in the static-field tables, resets, and compares each field with the
 * text it had at the start. That text is kept in a map keyed by owner and field name, filled in
 * the first pass and read in the second, so the first reset has to come before anything is
 * recorded. The player's containers are filled and checked by hand beside the tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "battle/BattleSystem.h"
#include "core/StaticFields.h"
#include "equipment/Equipment.h"
#include "monster/Monster.h"
#include "player/Player.h"

namespace {

// A value of the field's kind that no field starts with.
std::string Changed(const FieldRef& field) {
    if (std::holds_alternative<bool*>(field)) {
        return *std::get<bool*>(field) ? "false" : "true";
    }
    // Enum fields are written by name, so a field at value 0 gets the name of value 1 and any
    // other gets the name of value 0.
    if (const auto* e = std::get_if<EnumField>(&field)) {
        return e->name(e->get(e->target) == 0 ? 1 : 0);
    }
    return "17";
}

TEST(GameState, ResetGameStatePutsEveryClassWideFieldOfTheGameBack) {
    ResetGameState();
    std::map<std::string, std::string> start;
    for (const StaticFields* table : StaticFields::All()) {
        for (const StaticField& field : table->Fields()) {
            std::string name = std::string(table->Owner()) + "." + std::string(field.name);
            start[name] = FieldToText(field.ref);
            ASSERT_TRUE(FieldFromText(field.ref, Changed(field.ref))) << name;
            // Without this check, a field whose new value reads the same as its start would pass
            // the second loop even if the reset had skipped it.
            EXPECT_NE(FieldToText(field.ref), start[name]) << name;
        }
    }
    for (const char* owner : {"Player", "Monster", "BattleSystem"}) {
        EXPECT_TRUE(
            std::any_of(start.begin(), start.end(),
                        [&](const auto& entry) { return entry.first.starts_with(std::string(owner) + "."); }))
            << owner << " has its table";
    }
    Player::inventory.push_back(std::make_shared<Equipment>());
    Player::equippedItems[EquipmentType::Boots] = std::make_shared<Equipment>();

    ResetGameState();
    for (const StaticFields* table : StaticFields::All()) {
        for (const StaticField& field : table->Fields()) {
            std::string name = std::string(table->Owner()) + "." + std::string(field.name);
            EXPECT_EQ(FieldToText(field.ref), start[name]) << name;
        }
    }
    EXPECT_TRUE(Player::inventory.empty());
    EXPECT_TRUE(Player::equippedItems.empty());
    EXPECT_EQ(Player::playerMaxExp, 1000);
    EXPECT_EQ(BattleSystem::attackSpeedMultiplierMax, 2);
    EXPECT_EQ(Monster::commondl, 0.08f);
}

}  // namespace
