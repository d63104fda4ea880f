// What every fuzz target reports when a property of the game's readers does not hold: the
// property and what broke it on standard error, then an abort that libFuzzer keeps as a finding.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

inline void Require(bool holds, std::string_view property, std::string_view detail = {}) {
    if (holds) {
        return;
    }
    std::fprintf(stderr, "property broken: %.*s\n%.*s\n", static_cast<int>(property.size()), property.data(),
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}
