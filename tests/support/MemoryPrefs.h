// A preference store in memory that counts its saves; a test can make saving, or reading, fail.
#pragma once

#include <map>
#include <string>

#include "core/Prefs.h"

class MemoryPrefs : public Prefs {
public:
    bool HasKey(const std::string& key) const override { return !failReads && values.contains(key); }
    std::string GetString(const std::string& key, const std::string& fallback = "") const override;
    void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
    bool Save() override {
        ++saves;
        failed = failSaves;
        return !failSaves;
    }
    std::string SaveFailure() const override { return failed ? failure : ""; }
    bool Lookup(const std::string& key, std::optional<std::string>& value, std::string& why) const override;

    std::map<std::string, std::string> values;
    int saves = 0;
    bool failSaves = false;  // a full disk
    bool failReads = false;  // a store another program holds, or whose pages are damaged
    std::string failure = "磁盘已满";

private:
    bool failed = false;
};
