// A preference store in memory only: a copy of some saved texts that a game may play on and write
// to at will, gone with the object, so the store it was copied from is never touched.
#pragma once

#include <map>
#include <string>

#include "core/Prefs.h"

class ScratchPrefs : public Prefs {
public:
    bool HasKey(const std::string& key) const override { return values.contains(key); }
    std::string GetString(const std::string& key, const std::string& fallback = "") const override;
    void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
    // Nothing to make durable: every write is as kept as it will ever be.
    bool Save() override { return true; }
    std::string SaveFailure() const override { return ""; }
    bool Lookup(const std::string& key, std::optional<std::string>& value,
                std::string& failure) const override;

private:
    std::map<std::string, std::string> values;
};
