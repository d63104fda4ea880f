/*
 * Searches the names linearly; the position found serves as the enumeration's value.
 */
#include "core/Enums.h"

#include <algorithm>

int detail::IndexOfName(std::span<const std::string_view> names, std::string_view text) {
    auto found = std::find(names.begin(), names.end(), text);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}
