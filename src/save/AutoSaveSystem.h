// The save game: one JSON document per signed-in account in the preference store, written every
// few seconds and loaded once after sign-in into the player, the screens, the drop factors and
// the battle; it survives scene loads, and hands the monster of a save to a battle that starts late.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "core/Component.h"
#include "core/RecordFields.h"
#include "save/GameData.h"
#include "screens/CachedMonsterSource.h"

class BattleSystem;
class OnLineMgr;

class AutoSaveSystem : public Component, public CachedMonsterSource {
public:
    static constexpr const char* DEFAULT_KEY = "GameData";

    // Engine moments: the single-instance set-up, the autosave timer, and a last save on quitting.
    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;

    // Writes the save document now (and the exit record with it, in one commit).
    void SaveGame();
    void ManualSaveGame();
    // After sign-in: the account's save (by its union identifier) into the game, then the idle
    // earnings, saved at once when the time away paid anything. False when a stored save could not
    // be read: it is kept under a key of its own and nothing of the game changes; the earnings then
    // do not start.
    bool LoadGame(const std::string& unionId);
    // The battle has started: a save that waited for it gets its monster now.
    void OnBattleSystemInitialized();
    const std::optional<GameData>& GetCachedGameData() const { return cachedGameData; }
    std::optional<CachedMonster> GetCachedMonster() const override;
    // The values the script runner reads.
    static std::span<const RecordField<AutoSaveSystem>> Fields();

    // Signing out: the account's game saved first, then everything back to how a run starts, and
    // the key back to "GameData" so that no autosave can write the new start over that account.
    void SignOut();

    OnLineMgr* onLineMgr = nullptr;
    float saveInterval = 10;
    float saveTimer = 0;
    // Configured by the scene: the game root is hidden until sign-in, where no lookup would find it.
    BattleSystem* battleSystem = nullptr;
    std::optional<GameData> cachedGameData;
    std::string GameDataName = DEFAULT_KEY;

private:
    // A later copy of the scene hands what it was configured with to the one that stays.
    void TakeOverScene(const AutoSaveSystem& copy);
    // Works with this battle from now on, and hears when it starts.
    void BindBattle(BattleSystem* battle);
    GameData Collect() const;
    void LoadPlayerData(GameData& data);
    void LoadMonsterData(const GameData& data);
    void NotifyStatUIUpdate();
    // Keeps an unreadable save under a key of its own before anything can write its key again.
    std::string KeepUnreadable(const std::string& text);
};
