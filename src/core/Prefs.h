// The key-value preference store that holds the player's progress, one text per key.
#pragma once

#include <string>

class Prefs {
public:
    virtual ~Prefs() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // Makes every write so far durable; false when the store could not commit them.
    virtual bool Save() = 0;
};
