// A look into the game's preference store from outside the game, read-only, as another program
// would take it while the game plays: what the last commit holds, never what the game has pending.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct sqlite3;

class StoreView {
public:
    // Opens the store file for reading; Ok() is false when it can't be opened (not made yet).
    explicit StoreView(const std::string& path);
    ~StoreView();
    StoreView(const StoreView&) = delete;
    StoreView& operator=(const StoreView&) = delete;

    bool Ok() const { return db != nullptr; }
    // The committed text of the key; nothing when it has none or the store could not be read.
    std::optional<std::string> Read(const std::string& key) const;
    // Every key that holds the given text.
    std::vector<std::string> KeysContaining(const std::string& part) const;

private:
    sqlite3* db = nullptr;
};
