// Reads a save as the game reads it at sign-in, so that a save the harness calls readable is one
// the game can load.
#include "hardening/SaveProgress.h"

#include "save/GameData.h"
#include "save/GameDataJson.h"

std::optional<SaveProgress> SaveProgress::Of(std::string_view document, std::string& error) {
    GameData data;
    if (!GameDataJson::Read(document, data, error)) {
        return std::nullopt;
    }
    return SaveProgress{data.playerLevel, data.playerGold, data.inventory.size()};
}

bool SaveProgress::AtLeast(const SaveProgress& other) const {
    return level >= other.level && gold >= other.gold && items >= other.items;
}

std::string SaveProgress::Text() const {
    return "level " + level.ToString() + ", gold " + gold.ToString() + ", " + std::to_string(items) +
           " item(s)";
}
