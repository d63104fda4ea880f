// The class-wide fields of one class by name, in the order the game lists them (the player's
// state, the monsters' drop factors, the attack speed): lookups, and starting over.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "core/FieldRef.h"

struct StaticField {
    std::string_view name;
    FieldRef ref;
};

class StaticFields {
public:
    // Keeps the fields' values as they are now as their starting values, so each table is made
    // when the program starts, before any game has run. alsoReset starts over what is not a
    // field of a plain kind (the player's bag). Every table made takes part in ResetGameState.
    StaticFields(std::string_view owner, std::initializer_list<StaticField> fields,
                 std::function<void()> alsoReset = {});
    StaticFields(const StaticFields&) = delete;
    StaticFields& operator=(const StaticFields&) = delete;

    // "Player", "Monster": the class the fields belong to.
    std::string_view Owner() const { return owner; }
    std::span<const StaticField> Fields() const { return fields; }
    // The field of that name, or nullptr.
    const FieldRef* Find(std::string_view name) const;
    // Every field back to its starting value.
    void Reset() const;

    // Every table of the game, in the order they were made.
    static std::span<StaticFields* const> All();

private:
    std::string_view owner;
    std::vector<StaticField> fields;
    std::vector<FieldValue> starts;
    std::function<void()> alsoReset;
};

// Puts every class-wide value of the game back to how a new game starts: test fixtures,
// benchmarks and signing out call it.
void ResetGameState();
