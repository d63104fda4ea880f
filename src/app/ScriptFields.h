// The game state a test script may read and write by name: every class-wide field table
// (Player., Monster., BattleSystem.), the battle's own values, the current monster and items.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class Scene;

class ScriptFields {
public:
    // The scene is asked for each time: a restarted game brings a new one.
    explicit ScriptFields(std::function<Scene&()> currentScene) : scene(std::move(currentScene)) {}

    // The value as text (BigInt in decimal, floats shortest, enumerations by name); nothing for an
    // unknown field or one that is not there now (no battle, no such item).
    std::optional<std::string> Get(std::string_view name) const;
    // Writes the field; false with a reason for an unknown or read-only field or a bad value.
    bool Set(std::string_view name, std::string_view value, std::string& error) const;

private:
    std::function<Scene&()> scene;
};
