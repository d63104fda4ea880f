// A preference store in memory that counts its saves; a test can make saving fail.
#pragma once

#include <map>
#include <string>

#include "core/Prefs.h"

class MemoryPrefs : public Prefs {
public:
    bool HasKey(const std::string& key) const override { return values.contains(key); }
    std::string GetString(const std::string& key, const std::string& fallback = "") const override;
    void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
    bool Save() override {
        ++saves;
        return !failSaves;
    }

    std::map<std::string, std::string> values;
    int saves = 0;
    bool failSaves = false;  // a full disk
};
