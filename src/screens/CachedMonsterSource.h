// What the monster selection screen asks of the save game when it starts: the monster of a save
// that was loaded before the battle started. The save component implements it; the screen finds it.
#pragma once

#include <optional>
#include <string>

class CachedMonsterSource {
public:
    // The waiting save's monster as the save document names it ("Wind", "Emperor").
    struct CachedMonster {
        std::string monsterType;
        std::string monsterRank;
    };

    virtual ~CachedMonsterSource() = default;

    // The monster of the save still waiting for the battle, or nothing when no save waits.
    virtual std::optional<CachedMonster> GetCachedMonster() const = 0;
};
