// The game state a test script may read and write by name: the player, the drop
// factors, the battle's fields and the current monster.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

class ScriptFields {
public:
    ScriptFields();

    // The value as text (BigInt in decimal, floats shortest, enumerations by name);
    // nothing for an unknown field or one that is not there now.
    std::optional<std::string> Get(std::string_view name) const;
    // Writes the field; false with a reason for an unknown or read-only field or a bad value.
    bool Set(std::string_view name, std::string_view value, std::string& error) const;

private:
    struct Field {
        std::function<std::optional<std::string>()> get;
        std::function<bool(std::string_view)> set;  // empty: read-only
    };
    void AddPlayerFields();
    void AddMonsterFactors();
    void AddBattleFields();
    void AddCurrentMonsterFields();
    // Player.inventory[N].FIELD and Player.equippedItems[TYPE].FIELD, read-only.
    static std::optional<std::string> GetItemField(std::string_view name);

    std::map<std::string, Field, std::less<>> fields;
};
