#include "save/AutoSaveSystem.h"

#include "battle/BattleSystem.h"
#include "core/Clock.h"
#include "core/Format.h"
#include "core/FrameSums.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "core/Scene.h"
#include "core/Services.h"
#include "core/StaticFields.h"
#include "core/Text.h"
#include "idle/OnLineMgr.h"
#include "monster/Monster.h"
#include "save/GameDataJson.h"
#include "save/SaveBackups.h"
#include "save/SaveExport.h"
#include "screens/EquipmentUI.h"
#include "screens/Sxfp.h"

void AutoSaveSystem::Awake() {
    for (AutoSaveSystem* other : GetScene().FindObjectsOfType<AutoSaveSystem>()) {
        if (other != this) {
            other->TakeOverScene(*this);
            GetScene().Destroy(GameObject());
            return;
        }
    }
    GetScene().DontDestroyOnLoad(GameObject());
    BindBattle(battleSystem ? battleSystem : GetScene().FindObjectOfType<BattleSystem>());
    if (!battleSystem) {
        Log::Warning("无法找到BattleSystem实例!");
    }
    onLineMgr = GameObject().GetComponent<OnLineMgr>();
}

void AutoSaveSystem::BindBattle(BattleSystem* battle) {
    battleSystem = battle;
    if (battle) {
        battle->battleStarted.AddListener([this] { OnBattleSystemInitialized(); });
    }
}

void AutoSaveSystem::TakeOverScene(const AutoSaveSystem& copy) {
    BindBattle(copy.battleSystem);
    uiText_SaveFailure = copy.uiText_SaveFailure;
    disassemblyFilters = copy.disassemblyFilters;
    ShowSaveFailure();
    OnLineMgr* theirs = copy.GameObject().GetComponent<OnLineMgr>();
    if (onLineMgr && theirs) {
        onLineMgr->m_MinuteTxt = theirs->m_MinuteTxt;
        onLineMgr->awayPanel = theirs->awayPanel;
    }
}

// Before a sign-in there is no player's game to keep: nothing is saved, nor said to be. While the time
// away is fought nothing is either: the result is saved once it is over.
void AutoSaveSystem::Update() {
    if (!battleSystem || SignedInId().empty() || FightingAway()) {
        return;
    }
    saveTimer += DeltaTime();
    backupTimer += DeltaTime();
    if (saveInterval <= saveTimer) {
        SaveGame();
        saveTimer = 0;
    }
}

uint64_t AutoSaveSystem::QuietFrames(float dt, uint64_t most) const {
    return battleSystem && !FightingAway()
               ? FrameSums::FramesShortOf(saveTimer, dt, saveInterval, most, savePlace)
               : most;
}

void AutoSaveSystem::PassQuietFrames(float dt, uint64_t frames) {
    if (battleSystem && !FightingAway()) {
        saveTimer = FrameSums::After(saveTimer, dt, frames, savePlace);
        backupTimer = FrameSums::After(backupTimer, dt, frames, backupPlace);
    }
}

void AutoSaveSystem::OnApplicationQuit() {
    // What was earned since the last autosave is kept too.
    if (battleSystem && !SignedInId().empty()) {
        SaveGame();
    }
}

GameData AutoSaveSystem::Collect() const {
    GameData data;
    data.CopyFromGame(disassemblyFilters);
    if (cachedGameData) {
        // The battle has not started: the monster it is going to fight is the waiting save's.
        data.monsterLevel = cachedGameData->monsterLevel;
        data.monsterType = cachedGameData->monsterType;
        data.monsterRank = cachedGameData->monsterRank;
    } else if (const Monster* monster = battleSystem->currentMonster.get()) {
        data.monsterLevel = monster->level;
        data.monsterType = EnumToString(monster->type);
        data.monsterRank = EnumToString(monster->rank);
    } else {
        // Before the battle's first monster (still on the login screen): what it is going to fight.
        data.monsterLevel = BigInt(static_cast<long long>(battleSystem->selectableMonsterLevel));
        data.monsterType = EnumToString(battleSystem->selectableMonsterType);
        data.monsterRank = EnumToString(battleSystem->selectableMonsterRank);
    }
    return data;
}

void AutoSaveSystem::SaveGame() {
    if (!battleSystem) {
        Log::Warning("BattleSystem未初始化，无法保存游戏!");
        return;
    }
    // Half a fight of the time away is no game to keep: a kill or a quit now loses nothing, and the
    // next start fights it again from the save as it stands.
    if (FightingAway()) {
        return;
    }
    Prefs* prefs = GetServices().prefs;
    if (!prefs) {
        return;
    }
    if (!unreadableStore.empty()) {
        ShowSaveOutcome(unreadableStore);
        return;
    }
    bool backupDue = backupInterval <= backupTimer && GameDataName != DEFAULT_KEY;
    if (!writesSaves) {
        if (backupDue) {
            backupTimer = 0;  // the backups keep their schedule
        }
        return;
    }
    GameData data = Collect();
    GameDataJson::Write(data, document, documentItems);
    prefs->SetString(GameDataName, document);
    if (backupDue) {
        SaveBackups::Add(*prefs, GameDataName, {Clock::IsoText(Clock::LocalNow()), document});
        backupTimer = 0;
        ++backupsKept;
    }
    // The exit record goes with every save: a game that is killed pays only the time since then.
    if (onLineMgr) {
        onLineMgr->WriteExitRecord();
    }
    bool saved = prefs->Save();
    ShowSaveOutcome(saved ? "" : prefs->SaveFailure());
    if (saved) {
        Log::Info("游戏已自动保存");
    }
}

void AutoSaveSystem::ShowSaveOutcome(const std::string& failure) {
    if (failure == saveFailure) {
        return;
    }
    saveFailure = failure;
    ShowSaveFailure();
    saveFailureChanged.Invoke(saveFailure);
}

void AutoSaveSystem::ShowSaveFailure() {
    if (uiText_SaveFailure) {
        uiText_SaveFailure->SetText(saveFailure.empty() ? "" : "存档失败：" + saveFailure);
        uiText_SaveFailure->GameObject().SetActive(!saveFailure.empty());
    }
}

std::string AutoSaveSystem::SaveDocument() const {
    GameData data = Collect();
    return GameDataJson::Write(data);
}

void AutoSaveSystem::ManualSaveGame() {
    SaveGame();
    Log::Info("游戏已手动保存");
}

bool AutoSaveSystem::LoadGame(const std::string& unionId) {
    saveTimer = saveInterval;
    backupTimer = 0;
    GameDataName = unionId;
    Prefs* prefs = GetServices().prefs;
    std::optional<std::string> stored;
    std::string unreadable;
    if (prefs && !prefs->Lookup(GameDataName, stored, unreadable)) {
        return RefuseUnreadableStore(unreadable);
    }
    if (stored) {
        const std::string& text = *stored;
        GameData data;
        std::string error;
        if (!GameDataJson::Read(text, data, error)) {
            std::string kept = KeepUnreadable(text);
            Log::Error(Format("存档无法读取({0}): {1}，原存档已另存为 {2}", GameDataName, error, kept));
            return false;
        }
        cachedGameData = std::move(data);
        LoadPlayerData(*cachedGameData);
        // A battle behind the login screen has not started yet: its start makes the selection's
        // monster first, which would replace the saved one, so the saved one waits for it.
        if (battleSystem && battleSystem->HasStarted()) {
            LoadMonsterData(*cachedGameData);
            cachedGameData.reset();
        } else {
            Log::Info("BattleSystem未初始化，怪物数据将在BattleSystem初始化后加载");
        }
        Log::Info("游戏已从存档加载(玩家数据)");
    } else if (prefs && SaveBackups::NewestReadable(*prefs, GameDataName)) {
        // Every save is kept with its backups in one commit: a backup without its save means the
        // store lost the save, and the backup is offered before a new start could replace it.
        Log::Error(Format("存档不见了({0})，但还有它的备份", GameDataName));
        return false;
    } else {
        // A new game starts with every filter off; the toggles show what they showed.
        if (disassemblyFilters) {
            *disassemblyFilters = DisassemblyFilters();
        }
        Log::Info("没有找到存档数据");
    }
    if (onLineMgr) {
        onLineMgr->Init(unionId);
        // What the time away paid is kept at once, in the same commit as the record that it is paid.
        if (onLineMgr->offlineTime > 0 && battleSystem) {
            SaveGame();
        }
    }
    return true;
}

bool AutoSaveSystem::RefuseUnreadableStore(const std::string& reason) {
    unreadableStore = "存档无法读取（" + reason + "），本次游戏不会保存";
    Log::Error(Format("存档无法读取({0}): {1}，原存档保持不变，本次游戏不会保存", GameDataName, reason));
    ShowSaveOutcome(unreadableStore);
    return false;
}

std::string AutoSaveSystem::KeepUnreadable(const std::string& text) {
    Prefs* prefs = GetServices().prefs;
    std::string key = GameDataName + ".unreadable." + std::to_string(Clock::UnixSeconds());
    for (int n = 2; prefs->HasKey(key); ++n) {
        key = GameDataName + ".unreadable." + std::to_string(Clock::UnixSeconds()) + "." + std::to_string(n);
    }
    prefs->SetString(key, text);
    prefs->Save();
    return key;
}

void AutoSaveSystem::LoadPlayerData(GameData& data) {
    // Every member with a live field first (progress, the items, stat points, drop factors, attack
    // speed, filters), so that the stats the re-equipping works out already count the saved
    // attribute points.
    data.CopyIntoGame(disassemblyFilters);
    EquipmentUI* screen = EquipmentUI::Instance;
    std::map<EquipmentType, EquipmentPtr> worn = Player::equippedItems;
    for (const auto& [slot, item] : worn) {
        if (screen && screen->itemDetail) {
            screen->OnEquip(item);
        } else {
            Player::EquipItem(item);
        }
        Log::Error(EnumToString(slot) + "Equipment");
    }
    NotifyStatUIUpdate();
    if (screen) {
        screen->SyncTogglesFromFlags();
    }
}

void AutoSaveSystem::LoadMonsterData(const GameData& data) {
    if (!battleSystem) {
        return;
    }
    MonsterType type{};
    if (!TryParseEnum(data.monsterType, type)) {
        Log::Warning("无法解析怪物类型枚举: " + data.monsterType);
        FightSavedMonster(MonsterType::Normal, MonsterRank::Minion);
        return;
    }
    MonsterRank rank{};
    if (!TryParseEnum(data.monsterRank, rank)) {
        Log::Warning("无法解析怪物等级枚举: " + data.monsterRank);
        FightSavedMonster(MonsterType::Normal, MonsterRank::Minion);
        return;
    }
    FightSavedMonster(type, rank);
    Log::Info(Format("成功加载怪物: 类型={0}, 等级={1}, 稀有度={2}", type, 1, rank));
}

void AutoSaveSystem::FightSavedMonster(MonsterType type, MonsterRank rank) {
    // The battle's choice follows, as the monster tab shows it: every kill brings the saved monster
    // again, not the first monster of a new game.
    battleSystem->selectableMonsterType = type;
    battleSystem->selectableMonsterRank = rank;
    battleSystem->selectableMonsterLevel = 1;
    battleSystem->CreateNewMonster(type, rank, 1);
}

void AutoSaveSystem::OnBattleSystemInitialized() {
    if (!cachedGameData) {
        return;
    }
    LoadMonsterData(*cachedGameData);
    cachedGameData.reset();
    Log::Info("BattleSystem初始化完成，已加载缓存的怪物数据");
}

std::optional<CachedMonsterSource::CachedMonster> AutoSaveSystem::GetCachedMonster() const {
    if (!cachedGameData) {
        return std::nullopt;
    }
    return CachedMonster{cachedGameData->monsterType, cachedGameData->monsterRank};
}

std::span<const RecordField<AutoSaveSystem>> AutoSaveSystem::Fields() {
    static const RecordField<AutoSaveSystem> fields[] = {
        FieldOf<&AutoSaveSystem::GameDataName>("GameDataName"),
        FieldOf<&AutoSaveSystem::saveTimer>("saveTimer"),
        FieldOf<&AutoSaveSystem::saveInterval>("saveInterval"),
        FieldOf<&AutoSaveSystem::backupTimer>("backupTimer"),
        FieldOf<&AutoSaveSystem::backupInterval>("backupInterval"),
    };
    return fields;
}

void AutoSaveSystem::NotifyStatUIUpdate() {
    if (Sxfp* stats = GetScene().FindObjectOfType<Sxfp>()) {
        stats->UpdateAllStatTexts();
    } else {
        Log::Warning("未找到属性分配UI组件!");
    }
}

void AutoSaveSystem::SignOut() {
    SaveGame();
    StartOver();
}

void AutoSaveSystem::StartOver() {
    ResetGameState();
    GameDataName = DEFAULT_KEY;
    saveTimer = 0;
    backupTimer = 0;
    cachedGameData.reset();
    unreadableStore.clear();
    if (onLineMgr) {
        onLineMgr->Reset();
    }
}

bool AutoSaveSystem::FightingAway() const {
    return onLineMgr && onLineMgr->FightingAway();
}

std::string AutoSaveSystem::SignedInId() const {
    return GameDataName == DEFAULT_KEY ? std::string() : GameDataName;
}

std::optional<SaveExport> AutoSaveSystem::ExportNow() {
    Prefs* prefs = GetServices().prefs;
    if (!prefs || SignedInId().empty()) {
        return std::nullopt;
    }
    SaveGame();
    return SaveExport::FromStore(*prefs, GameDataName, Clock::IsoText(Clock::LocalNow()));
}

bool AutoSaveSystem::Replace(const SaveExport& contents) {
    Prefs* prefs = GetServices().prefs;
    // Half a fight of the time away would be kept as the backup of the game being played.
    if (!prefs || SignedInId().empty() || !battleSystem || FightingAway()) {
        return false;
    }
    GameData playing = Collect();
    contents.IntoStore(*prefs, GameDataName, GameDataJson::Write(playing), Clock::IsoText(Clock::LocalNow()));
    ++backupsKept;
    return prefs->Save();
}
