/*
 * Reads from the map unless failReads is set; then GetString gives the fallback and Lookup the
 * reason.
 */
#include "support/MemoryPrefs.h"

std::string MemoryPrefs::GetString(const std::string& key, const std::string& fallback) const {
    if (failReads) {
        return fallback;
    }
    auto found = values.find(key);
    return found == values.end() ? fallback : found->second;
}

bool MemoryPrefs::Lookup(const std::string& key, std::optional<std::string>& value, std::string& why) const {
    if (failReads) {
        why = failure;
        return false;
    }
    auto found = values.find(key);
    // A missing key is still a successful lookup: value becomes empty and the result is true.
    value = found == values.end() ? std::nullopt : std::optional(found->second);
    return true;
}
