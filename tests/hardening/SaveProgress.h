// How far a saved game has got, as the harnesses compare saves: the player's level, gold and
// number of carried items, read from a save document by the game's own reader.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/BigInt.h"

struct SaveProgress {
    // The progress of a save document; nothing, with the reader's reason, when the text is no save.
    static std::optional<SaveProgress> Of(std::string_view document, std::string& error);

    // Each of the three at least as far as in the other. With nobody at the controls the game only
    // moves forward: gold goes down only for upgrades the player buys, and no filter is on to take
    // carried items away.
    bool AtLeast(const SaveProgress& other) const;
    std::string Text() const;

    BigInt level = 0;
    BigInt gold = 0;
    size_t items = 0;
};
