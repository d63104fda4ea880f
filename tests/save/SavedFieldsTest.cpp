// The save document's members against the game they copy: every member names a live field of its
// own kind (or says what it is derived from), and a save and a load move each value between that
// field and the member of its name.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/JsonValue.h"
#include "core/StaticFields.h"
#include "equipment/Equipment.h"
#include "player/Player.h"
#include "save/GameData.h"
#include "save/GameDataJson.h"

namespace {

// What a member holds, as the kind of place it is: a plain field of one kind, or the items.
size_t KindOf(const SavedRef& ref) {
    // Field kinds use their own index, and the other alternatives are shifted past the last of
    // them. With 5 field kinds, a reference at index 2 would give 7, so the two ranges cannot
    // meet.
    const auto* field = std::get_if<FieldRef>(&ref);
    return field ? field->index() : std::variant_size_v<FieldRef> + ref.index();
}

// A value of the field's kind told apart by n, as the script runner writes it.
std::string Distinct(const FieldRef& field, int n) {
    // A bool cannot be told apart by n, so each one gets the same value.
    if (std::holds_alternative<bool*>(field)) {
        return "true";
    }
    // A half is exact in binary, so 3.5 goes through text and back without rounding, and it shows
    // up any loss of the fraction.
    if (std::holds_alternative<float*>(field) || std::holds_alternative<double*>(field)) {
        return std::to_string(n) + ".5";
    }
    // Counting starts at n = 1, so the smallest value is 3, away from the common defaults 0 and 1.
    return std::to_string(n + 2);
}

// Reduces a reference to the bare address it points at, so that places of different types can be
// compared in one set.
const void* Target(const SavedRef& ref) {
    return std::visit(
        [](const auto& at) -> const void* {
            if constexpr (std::is_same_v<std::decay_t<decltype(at)>, FieldRef>) {
                return std::visit(
                    [](const auto& field) -> const void* {
                        // An EnumField is an object that carries its address in target, while the
                        // other field kinds are themselves pointers.
                        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, EnumField>) {
                            return field.target;
                        } else {
                            return field;
                        }
                    },
                    at);
            } else {
                return at;
            }
        },
        ref);
}

// Walks the member table against an empty record. A repeated address makes insert return false,
// which catches two members that write to the same place.
TEST(SavedFields, EveryMemberCopiesALiveFieldOfItsOwnKindOrSaysWhatItIsDerivedFrom) {
    DisassemblyFilters filters;
    GameData data;
    std::vector<std::string_view> derived;
    std::set<const void*> members;
    for (const SavedMember& member : GameData::Fields()) {
        SavedRef saved = member.at(data);
        EXPECT_TRUE(members.insert(Target(saved)).second) << member.name << " shares its place in the record";
        // A derived member has no live field to look up, so it only has to name its source and is
        // then listed for the check at the end.
        if (const auto* from = std::get_if<Derived>(&member.source)) {
            EXPECT_FALSE(from->from.empty()) << member.name;
            derived.push_back(member.name);
            continue;
        }
        std::optional<SavedRef> live = GameData::LiveField(member, &filters);
        if (!live) {
            ADD_FAILURE() << member.name << " names no live field";
            continue;
        }
        EXPECT_EQ(KindOf(*live), KindOf(saved)) << member.name << " is of another kind than its live field";
    }
    // The comparison is ordered: a new derived member, or a changed order in the table, has to be
    // entered here too.
    EXPECT_EQ(derived,
              (std::vector<std::string_view>{"monsterLevel", "monsterType", "monsterRank", "lastOnlineTime"}))
        << "the monster comes from the battle, and the online time is always written empty";
}

// Gives the plain live fields distinct values, saves them, checks the document by member name,
// then wipes the game and loads. Two members with swapped sources would show each other's number.
TEST(SavedFields, ASaveWritesEachLiveFieldUnderItsNameAndALoadPutsItBack) {
    ResetGameState();
    DisassemblyFilters filters;
    std::vector<std::pair<const SavedMember*, std::string>> written;
    int n = 0;
    for (const SavedMember& member : GameData::Fields()) {
        std::optional<SavedRef> live = GameData::LiveField(member, &filters);
        // Null for derived members and for the item containers, which are filled by hand below.
        const FieldRef* field = live ? std::get_if<FieldRef>(&*live) : nullptr;
        if (field) {
            std::string value = Distinct(*field, ++n);
            ASSERT_TRUE(FieldFromText(*field, value)) << member.name;
            // Keeps the text read back from the field rather than the one put in, so later
            // comparisons use the field's own spelling.
            written.emplace_back(&member, FieldToText(*field));
        }
    }
    Player::inventory.push_back(std::make_shared<Equipment>());
    Player::equippedItems[EquipmentType::Boots] = std::make_shared<Equipment>();
    Player::equippedItems[EquipmentType::Boots]->type = EquipmentType::Boots;

    GameData data;
    data.CopyFromGame(&filters);
    JsonValue document;
    std::string error;
    ASSERT_TRUE(JsonValue::Parse(GameDataJson::Write(data), document, error)) << error;
    for (const auto& [member, value] : written) {
        const JsonValue* saved = document.Find(member->name);
        ASSERT_NE(saved, nullptr) << member->name;
        // A JSON bool is held in boolean rather than in text, so it is spelled out here to match
        // FieldToText.
        std::string text =
            saved->kind == JsonValue::Kind::Bool ? (saved->boolean ? "true" : "false") : saved->text;
        EXPECT_EQ(text, value) << member->name;
    }
    EXPECT_EQ(document.Find("inventory")->items.size(), 1u);
    EXPECT_NE(document.Find("equippedItems")->Find("Boots"), nullptr);

    // Wipes the live values so that whatever is found after the load can only have come from data.
    ResetGameState();
    // The filters are a local object passed in by address, so they are cleared separately from the
    // game state.
    filters = DisassemblyFilters();
    data.CopyIntoGame(&filters);
    for (const auto& [member, value] : written) {
        std::optional<SavedRef> live = GameData::LiveField(*member, &filters);
        EXPECT_EQ(FieldToText(std::get<FieldRef>(*live)), value) << member->name;
    }
    EXPECT_EQ(Player::inventory.size(), 1u);
    EXPECT_EQ(Player::equippedItems.size(), 1u);
    // The player's fields are static and outlive the test, so they are reset for whatever runs
    // next in this process.
    ResetGameState();
}

}  // namespace
