// The JSON objects of the items the last save wrote, each beside the item as it was then: an
// autosave writes the same hundred items every ten seconds, and an item as it was writes as it was.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "equipment/Equipment.h"

class ItemTexts {
public:
    // The text written for `item` last time, when the item is still as it was then.
    const std::string* Find(const Equipment& item);
    void Keep(const Equipment& item, std::string_view text);
    // Lets go of the items the document just written left out.
    void Sweep();

private:
    struct Kept {
        Equipment item;
        std::string text;
        bool written = true;  // by the document being written
    };
    std::unordered_map<const Equipment*, Kept> kept;
};
