// The save document's text: a GameData written as one JSON object without white space, members
// in order, and read back by member name (unknown and derived members skipped).
#pragma once

#include <string>
#include <string_view>

class Equipment;
class GameData;
class ItemTexts;
class JsonValue;
class JsonWriter;

class GameDataJson {
public:
    static std::string Write(GameData& data);
    // The same into `into`, emptied first: an autosave writes its document again and again, its items
    // as they were the last time as `items` kept them.
    static void Write(GameData& data, std::string& into, ItemTexts& items);
    // Fills data from a document; false with the reason, and data as it was, when the text is
    // not a save document.
    static bool Read(std::string_view document, GameData& data, std::string& error);

    // One item's object, as the inventory and the worn slots hold it.
    static void WriteItem(JsonWriter& writer, Equipment& item);
    static bool ReadItem(const JsonValue& object, Equipment& item, std::string& error);
};
