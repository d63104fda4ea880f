// Saves of players at different points of the game, for the tests and benchmarks that play hours
// of it, and the store of a game signed in with one of them.
#pragma once

#include <optional>
#include <string>

class Prefs;

class SampleSaves {
public:
    // Some way in: worn items, a bag of mixed finds, three filters on, a higher rank and attack speed.
    static std::string MidGame();
    // A bag that fills up within the hour (locked finds) beside a filter for the commonest.
    static std::string FillingBag();
    // A cursed helmet takes so much defense that every monster wins.
    static std::string Losing();

    // Makes `name` a local account of `store`, signed in, with that save (none: a new player) and no
    // time away; answers the account's union identifier.
    static std::string SignedIn(Prefs& store, const std::string& name,
                                const std::optional<std::string>& save);
};
