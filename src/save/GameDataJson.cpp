/*
 * Turns a GameData into its JSON text and back, both ways led by the table GameData::Fields().
 * Writing follows the table in order and visits what each member refers to: a plain field, the
 * carried items or the worn items. Reading follows the document instead and looks each name up in
 * the table. The readers of lists, slots and whole documents fill a local value and move it out
 * after the last check, so a failure leaves the caller's value alone. An error gains its place on
 * the way up, as in "inventory: [3].id: expected a UUID or null".
 */
#include "save/GameDataJson.h"

#include <fmt/format.h>

#include <cctype>
#include <memory>

#include "core/FieldJson.h"
#include "core/Overloaded.h"
#include "equipment/Equipment.h"
#include "save/GameData.h"
#include "save/ItemTexts.h"

namespace {
// The two names every item carries in the document for whoever reads it by eye; the game
// derives them again and never reads them back.
constexpr std::string_view RARITY_NAME = "GetNameByEquipmentRarity";
constexpr std::string_view SET_NAME = "GetSetTypeNameByMonsterType";

// The game names every item it makes with a random UUID ("8-4-4-4-12" hexadecimal digits); an item
// made before it did has no name. Anything else came from outside, and a long one costs every save.
bool IsItemId(std::string_view id) {
    // Only the dashes of this pattern are compared, at offsets 8, 13, 18 and 23 of 36 characters;
    // an x stands for any hexadecimal digit, in either case.
    constexpr std::string_view FORM = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
    if (id.empty()) {
        return true;
    }
    if (id.size() != FORM.size()) {
        return false;
    }
    for (size_t i = 0; i < id.size(); ++i) {
        // The cast matters because isxdigit is undefined for a negative value, which a char above
        // 127 can be.
        if (FORM[i] == '-' ? id[i] != '-' : !std::isxdigit(static_cast<unsigned char>(id[i]))) {
            return false;
        }
    }
    return true;
}

// The bag holds what the game lets it hold: a larger one came from outside, and every screen and
// save would pay for it.
bool ReadItems(const JsonValue& array, std::vector<EquipmentPtr>& items, std::string& error) {
    if (array.kind != JsonValue::Kind::Array) {
        error = "expected an array of items";
        return false;
    }
    // Tested before the first item is built, so an oversized array costs no item objects. A list
    // of exactly MAX_INVENTORY_SIZE still passes.
    if (array.items.size() > static_cast<size_t>(Player::MAX_INVENTORY_SIZE)) {
        error =
            fmt::format("{} items, more than the bag's {}", array.items.size(), Player::MAX_INVENTORY_SIZE);
        return false;
    }
    std::vector<EquipmentPtr> read;
    for (size_t i = 0; i < array.items.size(); ++i) {
        auto item = std::make_shared<Equipment>();
        if (!GameDataJson::ReadItem(array.items[i], *item, error)) {
            // ReadItem's message starts with the field's name, so the index in front makes a path
            // such as "[3].id: ...".
            error = fmt::format("[{}].{}", i, error);
            return false;
        }
        read.push_back(std::move(item));
    }
    items = std::move(read);
    return true;
}

// Worn items by slot name, each in its own slot and each slot once. A slot given as null holds
// nothing, so it is left out.
bool ReadSlots(const JsonValue& object, std::map<EquipmentType, EquipmentPtr>& slots, std::string& error) {
    if (object.kind != JsonValue::Kind::Object) {
        error = "expected an object of worn items";
        return false;
    }
    std::map<EquipmentType, EquipmentPtr> read;
    for (const auto& [name, value] : object.members) {
        EquipmentType slot{};
        if (!TryParseEnum(name, slot)) {
            error = name + ": not a slot";
            return false;
        }
        // This comes before the null test: an item followed by null for the same slot is refused,
        // while null followed by an item passes, since null enters nothing in the map.
        if (read.contains(slot)) {
            error = name + ": worn twice";
            return false;
        }
        if (value.kind == JsonValue::Kind::Null) {
            continue;
        }
        auto item = std::make_shared<Equipment>();
        if (!GameDataJson::ReadItem(value, *item, error)) {
            error = name + "." + error;
            return false;
        }
        // The slot's name and the item's own type have to agree. An object that gives no type is
        // judged by the type a new Equipment starts with.
        if (item->type != slot) {
            error = fmt::format("{}: a {} item cannot be worn there", name, EnumToString(item->type));
            return false;
        }
        read[slot] = std::move(item);
    }
    slots = std::move(read);
    return true;
}
}  // namespace

// The fields come in the order of Equipment::Fields(), the same table by which ReadItem finds them
// again, so a field added there is both written and read.
void GameDataJson::WriteItem(JsonWriter& writer, Equipment& item) {
    writer.StartObject();
    for (const RecordField<Equipment>& field : Equipment::Fields()) {
        writer.Key(field.name);
        WriteField(writer, field.at(item));
    }
    // Both are strings in every item, also where the set has no name.
    writer.Key(RARITY_NAME);
    writer.String(item.GetNameByEquipmentRarity());
    writer.Key(SET_NAME);
    writer.String(item.GetSetTypeNameByMonsterType());
    writer.EndObject();
}

// Writes straight into the item: fields the object leaves out keep their values, and after a
// failure those before the bad one are already changed. Callers therefore pass a new Equipment and
// drop it on false. Names outside the table are skipped without an error.
bool GameDataJson::ReadItem(const JsonValue& object, Equipment& item, std::string& error) {
    if (object.kind != JsonValue::Kind::Object) {
        error = "expected an item object";
        return false;
    }
    for (const auto& [name, value] : object.members) {
        const RecordField<Equipment>* field = FindField(Equipment::Fields(), name);
        std::string expected;
        if (field && !ReadField(field->at(item), value, expected)) {
            error = name + ": expected " + expected;
            return false;
        }
    }
    // Checked after the loop, not as the field is read, so that the id is tested whichever order
    // the members come in.
    if (!IsItemId(item.id)) {
        error = "id: expected a UUID or null";
        return false;
    }
    return true;
}

// The cache starts empty and ends with the call, so no text from an earlier save is used.
std::string GameDataJson::Write(GameData& data) {
    std::string document;
    ItemTexts items;
    Write(data, document, items);
    return document;
}

void GameDataJson::Write(GameData& data, std::string& into, ItemTexts& items) {
    JsonWriter writer(into);
    auto writeItem = [&](Equipment& item) {
        if (const std::string* text = items.Find(item)) {
            writer.Raw(*text);
            return;
        }
        // Remembers where the item begins in the document, so that its text can be copied from
        // there into the cache rather than produced a second time.
        size_t from = writer.Written();
        WriteItem(writer, item);
        items.Keep(item, writer.WrittenSince(from));
    };
    writer.StartObject();
    for (const SavedMember& member : GameData::Fields()) {
        writer.Key(member.name);
        std::visit(Overloaded{
                       [&](const FieldRef& field) { WriteField(writer, field); },
                       [&](std::vector<EquipmentPtr>* carried) {
                           writer.StartArray();
                           // Each pointer is followed without a test, here and in the slots below,
                           // so neither container may hold a null one; an empty slot is a missing
                           // key.
                           for (const EquipmentPtr& item : *carried) {
                               writeItem(*item);
                           }
                           writer.EndArray();
                       },
                       [&](std::map<EquipmentType, EquipmentPtr>* slots) {
                           writer.StartObject();
                           for (const auto& [slot, item] : *slots) {
                               writer.Key(EnumToString(slot));
                               writeItem(*item);
                           }
                           writer.EndObject();
                       },
                   },
                   member.at(data));
    }
    writer.EndObject();
    // Has to follow the last item: Sweep drops each text that was not used or kept since the
    // previous sweep, and any earlier it would drop those still to be written.
    items.Sweep();
}

bool GameDataJson::Read(std::string_view document, GameData& data, std::string& error) {
    JsonValue root;
    if (!JsonValue::Parse(document, root, error)) {
        return false;
    }
    if (root.kind != JsonValue::Kind::Object) {
        error = "a save document is one object";
        return false;
    }
    // Starting from a copy of data lets members missing from the document keep their present
    // values. The copy shares its item objects with data, which works because ReadItems and
    // ReadSlots put new lists in place and leave the old items untouched.
    GameData read = data;
    for (const auto& [name, value] : root.members) {
        // A name the table lacks is passed over, whatever its value. Derived members are in the
        // table, so their values are read into this record like the others.
        auto member = std::find_if(GameData::Fields().begin(), GameData::Fields().end(),
                                   [&](const SavedMember& m) { return m.name == name; });
        if (member == GameData::Fields().end()) {
            continue;
        }
        std::string problem;
        bool ok = std::visit(
            Overloaded{
                [&](const FieldRef& field) {
                    std::string expected;
                    bool fits = ReadField(field, value, expected);
                    // Filled in on success too, but used only when the member did not fit.
                    problem = "expected " + expected;
                    return fits;
                },
                [&](std::vector<EquipmentPtr>* items) { return ReadItems(value, *items, problem); },
                [&](std::map<EquipmentType, EquipmentPtr>* slots) {
                    return ReadSlots(value, *slots, problem);
                },
            },
            member->at(read));
        if (!ok) {
            error = name + ": " + problem;
            return false;
        }
    }
    data = std::move(read);
    return true;
}
