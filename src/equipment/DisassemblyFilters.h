// The eight filters of the automatic disassembly: which items each takes, and the one table that
// names them for the save document, the script runner and the toggles of the equipment screen.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

class Equipment;

class DisassemblyFilters {
public:
    // One filter: its flag's name (the save document's member), its toggle's object name and caption,
    // and the flag.
    struct Filter {
        const char* name;
        const char* toggle;
        const char* label;
        bool DisassemblyFilters::*flag;
    };
    static constexpr size_t COUNT = 8;

    // The filters in the order the save document keeps them.
    static std::span<const Filter, COUNT> Table();
    // The flag of that name, or nullptr.
    bool* Flag(std::string_view name);

    bool AnyOn() const;
    // Whether one of the filters that are on takes the item, locked or not.
    bool Matches(const Equipment& item) const;
    // What the automatic disassembly breaks down: an unlocked item the filters take.
    bool Takes(const Equipment& item) const;

    bool autoDisassembleNonSet = false;
    bool autoDisassembleNoSideEffects = false;
    bool autoDisassembleCommon = false;
    bool autoDisassembleUncommon = false;
    bool autoDisassembleSuperior = false;
    bool autoDisassembleRare = false;
    bool autoDisassembleEpic = false;
    bool autoDisassembleLegendary = false;
};
