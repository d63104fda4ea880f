#include "support/MemoryPrefs.h"

std::string MemoryPrefs::GetString(const std::string& key, const std::string& fallback) const {
    auto found = values.find(key);
    return found == values.end() ? fallback : found->second;
}
