#include "save/GameDataJson.h"

#include <fmt/format.h>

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

bool ReadItems(const JsonValue& array, std::vector<EquipmentPtr>& items, std::string& error) {
    if (array.kind != JsonValue::Kind::Array) {
        error = "expected an array of items";
        return false;
    }
    std::vector<EquipmentPtr> read;
    for (size_t i = 0; i < array.items.size(); ++i) {
        auto item = std::make_shared<Equipment>();
        if (!GameDataJson::ReadItem(array.items[i], *item, error)) {
            error = fmt::format("[{}].{}", i, error);
            return false;
        }
        read.push_back(std::move(item));
    }
    items = std::move(read);
    return true;
}

// Worn items by slot name. A slot given as null holds nothing, so it is left out.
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
        if (value.kind == JsonValue::Kind::Null) {
            continue;
        }
        auto item = std::make_shared<Equipment>();
        if (!GameDataJson::ReadItem(value, *item, error)) {
            error = name + "." + error;
            return false;
        }
        read[slot] = std::move(item);
    }
    slots = std::move(read);
    return true;
}
}  // namespace

void GameDataJson::WriteItem(JsonWriter& writer, Equipment& item) {
    writer.StartObject();
    for (const RecordField<Equipment>& field : Equipment::Fields()) {
        writer.Key(field.name);
        WriteField(writer, field.at(item));
    }
    writer.Key(RARITY_NAME);
    writer.Text(item.GetNameByEquipmentRarity());
    writer.Key(SET_NAME);
    writer.Text(item.GetSetTypeNameByMonsterType());
    writer.EndObject();
}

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
    return true;
}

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
    GameData read = data;
    for (const auto& [name, value] : root.members) {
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
