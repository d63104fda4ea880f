#include "platform/ScratchPrefs.h"

std::string ScratchPrefs::GetString(const std::string& key, const std::string& fallback) const {
    auto found = values.find(key);
    return found == values.end() ? fallback : found->second;
}
