// The save game: one JSON document per signed-in account in the preference store, written every
// few seconds and loaded once after sign-in into the player, the screens, the drop factors and
// the battle; it survives scene loads, and hands the monster of a save to a battle that starts late.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "core/Component.h"
#include "core/Enums.h"
#include "core/Event.h"
#include "core/FrameSums.h"
#include "core/RecordFields.h"
#include "save/GameData.h"
#include "save/ItemTexts.h"
#include "save/SaveExport.h"
#include "screens/CachedMonsterSource.h"

class BattleSystem;
class OnLineMgr;
class Text;

class AutoSaveSystem : public Component, public CachedMonsterSource {
public:
    static constexpr const char* DEFAULT_KEY = "GameData";

    // Engine moments: the single-instance set-up, the autosave timer, and a last save on quitting.
    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    uint64_t QuietFrames(float dt, uint64_t most) const override;
    void PassQuietFrames(float dt, uint64_t frames) override;

    // Writes the save document now (and the exit record with it, in one commit); every
    // backupInterval seconds of play the document is kept as a backup too, in the same commit.
    // A save that fails says why on the battle screen until one goes through.
    void SaveGame();
    void ManualSaveGame();
    // The save document of the game as it stands, as SaveGame writes it.
    std::string SaveDocument() const;
    // After sign-in: the account's save (by its union identifier) into the game, then the idle
    // earnings, saved at once when the time away paid anything. False when a stored save could not
    // be read: it is kept under a key of its own and nothing of the game changes; the earnings then
    // do not start. False too when the account has no save but a backup (the store lost it), and
    // when the store itself could not be read: nothing is then written over the account's save
    // while this game plays.
    bool LoadGame(const std::string& unionId);
    // The battle has started: a save that waited for it gets its monster now.
    void OnBattleSystemInitialized();
    const std::optional<GameData>& GetCachedGameData() const { return cachedGameData; }
    std::optional<CachedMonster> GetCachedMonster() const override;
    // The values the script runner reads.
    static std::span<const RecordField<AutoSaveSystem>> Fields();

    // Signing out: the account's game saved first, then everything back to how a run starts.
    void SignOut();
    // Everything back to how a run starts, unsaved, and the key back to "GameData" so that no
    // autosave can write the new start over the account (signing out, or loading a replaced save).
    void StartOver();

    // Moving saves. ExportNow saves first, so the export holds the game as it is this moment;
    // nothing before a sign-in. Replace keeps the game being played as the account's newest
    // backup, then stores the given save (and exit record, when it has one) in one commit; the game
    // goes on with what it had until the caller loads the account again. False when nobody is
    // signed in, the time away is being fought, or the store could not commit.
    std::optional<SaveExport> ExportNow();
    bool Replace(const SaveExport& contents);
    // The account signed in, by its union identifier; empty before a sign-in.
    std::string SignedInId() const;
    // Why the last save failed, in the player's words; empty when it went through.
    const std::string& SaveFailure() const { return saveFailure; }
    // Heard whenever saves start to fail, fail for another reason, or go through again.
    Event<const std::string&> saveFailureChanged;

    OnLineMgr* onLineMgr = nullptr;
    float saveInterval = 10;
    float saveTimer = 0;
    float backupInterval = 600;
    float backupTimer = 0;
    // Counts the backups kept in this run, so that a screen listing them knows when to look again.
    int backupsKept = 0;
    // Configured by the scene: the game root is hidden until sign-in, where no lookup would find it.
    BattleSystem* battleSystem = nullptr;
    // On the battle screen: "存档失败：" and why, while saves fail; hidden while they go through.
    Text* uiText_SaveFailure = nullptr;
    // Configured by the scene: the equipment screen's filters, which the save keeps with the game.
    // Without them (no equipment screen) a save holds every filter off and loading leaves them be.
    DisassemblyFilters* disassemblyFilters = nullptr;
    // False on a copy of the game that is thrown away (the simulator's): its saves come due as ever
    // but write nothing, since nobody would read them.
    bool writesSaves = true;
    std::optional<GameData> cachedGameData;
    std::string GameDataName = DEFAULT_KEY;
    // What an import or a restored backup did, for the settings screen of the game built next.
    std::string replacedNotice;

private:
    // A later copy of the scene hands what it was configured with to the one that stays.
    void TakeOverScene(const AutoSaveSystem& copy);
    // Works with this battle from now on, and hears when it starts.
    void BindBattle(BattleSystem* battle);
    GameData Collect() const;
    void LoadPlayerData(GameData& data);
    void LoadMonsterData(const GameData& data);
    // The battle's monster, and its choice for the kills to come, from a save: level 1.
    void FightSavedMonster(MonsterType type, MonsterRank rank);
    void NotifyStatUIUpdate();
    // Keeps an unreadable save under a key of its own before anything can write its key again.
    std::string KeepUnreadable(const std::string& text);
    bool RefuseUnreadableStore(const std::string& reason);
    // The time away is being fought: nothing is saved until it is over.
    bool FightingAway() const;
    void ShowSaveOutcome(const std::string& failure);
    void ShowSaveFailure();

    std::string saveFailure;
    // Where each timer stands among the sums of the frames it counted, for the jumps over quiet frames.
    mutable FrameSums::Place savePlace, backupPlace;
    // Set when the store could not be read at sign-in: the account's save stays as it is.
    std::string unreadableStore;

    // Where each save's document is written, the memory of the last one reused, and the texts of
    // its items, reused for the items that stay as they were.
    std::string document;
    ItemTexts documentItems;
};
