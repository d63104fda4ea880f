/*
 * Decides which items the automatic disassembly takes. One table ties each flag to its names
 * through a member pointer, so lookup by name and the check for any active filter both walk the
 * same rows. Matches joins the active filters with "or": one that fits is enough. Takes adds the
 * lock on top, so a locked item can match and still be kept.
 */
#include "equipment/DisassemblyFilters.h"

#include <algorithm>
#include <iterator>

#include "equipment/Equipment.h"

namespace {
using Filters = DisassemblyFilters;

constexpr Filters::Filter TABLE[] = {
    {"autoDisassembleNonSet", "disassembleNonSetToggle", "自动分解非套装", &Filters::autoDisassembleNonSet},
    {"autoDisassembleNoSideEffects", "disassembleNoSideEffectsToggle", "自动分解无副属性",
     &Filters::autoDisassembleNoSideEffects},
    {"autoDisassembleCommon", "disassembleCommon", "自动分解普通", &Filters::autoDisassembleCommon},
    {"autoDisassembleUncommon", "disassembleUncommon", "自动分解优秀", &Filters::autoDisassembleUncommon},
    {"autoDisassembleSuperior", "disassembleSuperior", "自动分解精良", &Filters::autoDisassembleSuperior},
    {"autoDisassembleRare", "disassembleRare", "自动分解稀有", &Filters::autoDisassembleRare},
    {"autoDisassembleEpic", "disassembleEpic", "自动分解史诗", &Filters::autoDisassembleEpic},
    {"autoDisassembleLegendary", "disassembleLegendary", "自动分解传说", &Filters::autoDisassembleLegendary},
};
// Table returns a span of fixed extent COUNT, so a filter added to the table needs COUNT raised
// with it.
static_assert(std::size(TABLE) == Filters::COUNT);

// The rarity filters by rarity, Common first. Transcendent items have none: only the set and
// side-attribute filters take them.
constexpr bool Filters::*RARITY_FILTERS[] = {
    &Filters::autoDisassembleCommon, &Filters::autoDisassembleUncommon, &Filters::autoDisassembleSuperior,
    &Filters::autoDisassembleRare,   &Filters::autoDisassembleEpic,     &Filters::autoDisassembleLegendary,
};

// Zero and negative values both count as no side attribute; a single positive one is enough to
// spare the item from this filter.
bool HasNoSideEffects(const Equipment& item) {
    return item.PierceArmor <= 0 && item.ExtraDamage <= 0 && item.LifeSteal <= 0 && item.ThornsDamage <= 0 &&
           item.DamageReduction <= 0 && item.CriticalStrike <= 0;
}
}  // namespace

std::span<const DisassemblyFilters::Filter, DisassemblyFilters::COUNT> DisassemblyFilters::Table() {
    return TABLE;
}

bool* DisassemblyFilters::Flag(std::string_view name) {
    for (const Filter& filter : TABLE) {
        if (filter.name == name) {
            // Points into this object, so the caller can read or set the flag through it, but only
            // while the object lives.
            return &(this->*filter.flag);
        }
    }
    return nullptr;
}

bool DisassemblyFilters::AnyOn() const {
    return std::any_of(std::begin(TABLE), std::end(TABLE),
                       [this](const Filter& filter) { return this->*filter.flag; });
}

bool DisassemblyFilters::Matches(const Equipment& item) const {
    if (autoDisassembleNonSet && !item.isSetItem) {
        return true;
    }
    if (autoDisassembleNoSideEffects && HasNoSideEffects(item)) {
        return true;
    }
    // The rarity number is the index into RARITY_FILTERS: Common is 0 and Legendary 5.
    // Transcendent is 6, past the six entries, so the size check must come before the lookup.
    auto rarity = static_cast<size_t>(item.rarity);
    return rarity < std::size(RARITY_FILTERS) && this->*RARITY_FILTERS[rarity];
}

bool DisassemblyFilters::Takes(const Equipment& item) const {
    return !item.isLock && Matches(item);
}
