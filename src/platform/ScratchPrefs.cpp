/*
 * Looks keys up in the map: an absent one yields the fallback from GetString but an empty optional
 * from Lookup, which always succeeds.
 */
#include "platform/ScratchPrefs.h"

std::string ScratchPrefs::GetString(const std::string& key, const std::string& fallback) const {
    auto found = values.find(key);
    return found == values.end() ? fallback : found->second;
}

bool ScratchPrefs::Lookup(const std::string& key, std::optional<std::string>& value, std::string&) const {
    auto found = values.find(key);
    value = found == values.end() ? std::nullopt : std::optional(found->second);
    return true;
}
