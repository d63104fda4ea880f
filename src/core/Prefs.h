// The key-value preference store that holds the player's progress, one text per key.
#pragma once

#include <optional>
#include <string>

class Prefs {
public:
    virtual ~Prefs() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // Makes every write so far durable; false when the store could not commit them.
    virtual bool Save() = 0;
    // Why the last Save could not commit, in words for the player ("磁盘已满"); empty when it did.
    virtual std::string SaveFailure() const = 0;
    // The key's text, or none when the key is not there; false, with why in words for the player,
    // when the store could not be read, which tells neither.
    virtual bool Lookup(const std::string& key, std::optional<std::string>& value,
                        std::string& failure) const = 0;
};
