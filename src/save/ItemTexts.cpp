/*
 * Works by mark and sweep: Find and Keep mark an entry as written, and Sweep erases the unmarked
 * ones, then clears the marks for the next document.
 */
#include "save/ItemTexts.h"

#include <iterator>

const std::string* ItemTexts::Find(const Equipment& item) {
    auto found = kept.find(&item);
    // The address alone is not enough: an item can change in place, or a new one can take a freed
    // address.
    if (found == kept.end() || !(found->second.item == item)) {
        return nullptr;
    }
    found->second.written = true;
    return &found->second.text;
}

void ItemTexts::Keep(const Equipment& item, std::string_view text) {
    Kept& entry = kept[&item];
    entry.item = item;
    entry.text.assign(text);
    entry.written = true;
}

void ItemTexts::Sweep() {
    std::erase_if(kept, [](const auto& entry) { return !entry.second.written; });
    for (auto& [item, entry] : kept) {
        entry.written = false;
    }
}
