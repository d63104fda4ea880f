// The fight: both attack timers, the attacks, deaths and revives, the rewards of a
// kill, the battle log and the status display of the battle screen.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "battle/StatusDisplay.h"
#include "core/BigInt.h"
#include "core/Component.h"
#include "core/Enums.h"
#include "core/Event.h"
#include "core/FrameSums.h"
#include "core/RecordFields.h"
#include "core/StaticFields.h"
#include "core/Widget.h"
#include "monster/Monster.h"

class Button;
class InventoryDisplay;
class ProgressBar;
class Text;

// The battle writes its log's text only when somebody reads it (Widget::Writer).
class BattleSystem : public Component, private Widget::Writer {
public:
    static constexpr float BASE_PLAYER_ATTACK_INTERVAL = 1.0f;
    static constexpr float BASE_MONSTER_ATTACK_INTERVAL = 1.0f;
    static constexpr int MAX_LOG_COUNT = 100;

    // The live battle, for the screens that reach it without a reference.
    static inline BattleSystem* instance = nullptr;
    // Attack speed, shared with gift codes and the save game.
    static int32_t attackSpeedMultiplierMax;
    static int32_t attackSpeedMultiplier;

    // Engine moments.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    uint64_t QuietFrames(float dt, uint64_t most) const override;
    void PassQuietFrames(float dt, uint64_t frames) override;

    // Monsters. Se ("select"): the monster selection's one way in; it records the choice and
    // replaces the monster without healing the player or restarting the timers.
    void CreateNewMonster(MonsterType type, MonsterRank rank, const BigInt& level);
    void Se(MonsterType type, MonsterRank rank, int64_t level);

    // Combat steps: Wjgj (玩家攻击) one player attack, Gwgj (怪物攻击) one monster attack,
    // Fhff (复活) the revive after the player's death.
    void Wjgj();
    void Gwgj();
    void Fhff();
    void CalculatePlayerStats();

    // Attack-speed buttons.
    void IncreaseAttackSpeed();
    void DecreaseAttackSpeed();

    // Rewards of a kill: EXPandGOLDJJ (经验和金币结算) pays the monster's experience and gold,
    // UPJJ (升级结算) turns experience into levels, sxjj (升星石结算) the star-stone chance, zbjj
    // (装备结算) the equipment drop and the next monster; Gailv (概率) the drop chances.
    void EXPandGOLDJJ();
    void UPJJ();
    void sxjj();
    void zbjj();
    void Gailv();

    // Battle log.
    void AddBattleLogWithSmartColors(std::string_view logMessage, LogType logType);
    void AddColoredBattleLog(std::string_view logMessage, std::string_view colorCode);
    void AddBattleLog(std::string logMessage);
    const std::deque<std::string>& BattleLogs() const {
        MakeWaitingMessages();
        return battleLogs;
    }
    // Raised with each message as it is added, markup included (the headless runner prints them).
    Event<const std::string&> battleLogAdded;
    // Raised once the battle has started; the save game hands over a monster that waited for it.
    Event<> battleStarted;
    // Raised as a find goes into the bag (true), or is sold at once for a full bag (false).
    Event<bool> itemFound;
    // Raised when the player falls.
    Event<> playerDefeated;
    // Raised when a monster falls, once its rewards are paid.
    Event<> monsterDefeated;

    // Status display.
    void UpdateDisplay();

    // Idle-earnings sample taken every minute.
    void UpdateOnlineEarnings();

    // The class-wide attack speed by name (starting over, the script runner, the save).
    static const StaticFields& ClassFields() { return classFields; }
    // The battle's own values that the script runner reads and writes.
    static std::span<const RecordField<BattleSystem>> Fields();

    // Timers and intervals, in seconds.
    float playerAttackTimer = 0;
    float monsterAttackTimer = 0;
    float playerAttackInterval = 1.0f;
    float monsterAttackInterval = 1.0f;
    float minuteTimer = 0;
    static constexpr float minuteInterval = 60.0f;

    // The monster being fought and what comes after each kill.
    std::unique_ptr<Monster> currentMonster;
    MonsterType selectableMonsterType = MonsterType::Normal;
    MonsterRank selectableMonsterRank = MonsterRank::Minion;
    int64_t selectableMonsterLevel = 1;

    // Everything paid for kills since the battle began; the idle earnings sample it.
    BigInt MonsterTotalExp = 0;
    BigInt MonsterTotalGold = 0;

    // Factor of the star-stone chance; nothing raises it yet.
    EquipmentRarity rarity = EquipmentRarity::Common;

    std::map<MonsterType, std::string> monsterTypeTextDict;
    std::map<MonsterRank, std::string> monsterRankTextDict;

    // Widgets, wired by the scene.
    Text* uiText_BattleLog = nullptr;
    Text* uiText_PlayerLevel = nullptr;
    Text* uiText_AvailableStatPoints = nullptr;
    Text* uiText_MonsterLevel = nullptr;
    Text* uiText_PlayerHealth = nullptr;
    Text* uiText_MonsterHealth = nullptr;
    Text* uiText_gjsd = nullptr;
    Text* uiText_zbglText = nullptr;
    Text* uiText_dqzjText = nullptr;
    // The star stones held, under the gold: the battle screen is where a player counts them.
    Text* uiText_palayerstar = nullptr;
    ProgressBar* playerHealthBar = nullptr;
    ProgressBar* monsterHealthBar = nullptr;
    Button* increaseAttackSpeedButton = nullptr;
    Button* decreaseAttackSpeedButton = nullptr;
    // The equipment screen, refreshed after every kill whether or not an item dropped.
    InventoryDisplay* equipmentUI = nullptr;

private:
    void KillSequence();
    void UpdateAttackIntervals();
    // The interval of one side at the attack speed as it stands.
    static float AttackInterval(float base);
    void UpdateAttackSpeedDisplay();
    void UpdateBattleLogDisplay();
    void ShowBattleLogChanges();
    void WriteNow() override;
    void LeaveOldLogText();
    void SettleLogText();
    bool BattleLogShown() const;
    std::string GetMonsterTypeName(MonsterType type) const;
    std::string GetMonsterRankName(MonsterRank rank) const;

    // A message of numbers (an attack's, a payout's) waits to be made until somebody reads the log:
    // the fight writes one with every attack, and a game played without a window may have no reader.
    struct WaitingMessage {
        LogType type = LogType::Info;
        std::string_view templ;  // empty: nothing waits
        BigInt first, second;
        bool two = false;
        std::string Make() const;
    };
    // `templ` is a literal with {0} (and {1}) for the numbers.
    void AddBattleLogLater(LogType type, std::string_view templ, const BigInt& first);
    void AddBattleLogLater(LogType type, std::string_view templ, const BigInt& first, const BigInt& second);
    void Wait(LogType type, std::string_view templ, const BigInt& first, const BigInt* second);
    void Added();
    void MakeWaitingMessages() const;

    // battleLogs[i] waits in WaitingAt(i) while it is not made yet: a ring of places that the newest
    // message takes over from the one that left.
    // (A power of two above the log's bound, so that going round the ring needs no division.)
    static constexpr size_t WAITING_PLACES = 128;
    static_assert(WAITING_PLACES > MAX_LOG_COUNT && (WAITING_PLACES & (WAITING_PLACES - 1)) == 0);
    WaitingMessage& WaitingAt(size_t i) const { return waiting[(waitingFront + i) & (WAITING_PLACES - 1)]; }
    WaitingMessage& TakeWaitingFront();

    mutable std::deque<std::string> battleLogs;
    mutable std::array<WaitingMessage, WAITING_PLACES> waiting;
    size_t waitingFront = 0;
    mutable size_t waitingCount = 0;
    std::string sbBattleLog;  // sb: the builder the log text is joined in
    // The log's text element as it was when it last showed the whole log, and what the log has
    // gained in front (its newest messages) and lost at the back (bytes of its oldest) since.
    Text* logShownIn = nullptr;
    uint64_t logShownVersion = 0;
    size_t unshownMessages = 0;
    size_t leavingBytes = 0;

    // The status display: what it last found, and its texts and bars made from that when read.
    StatusDisplay status;
    // Where each timer stands among the sums of the frames it counted, for the jumps over quiet frames.
    mutable FrameSums::Place playerAttackPlace, monsterAttackPlace, minutePlace;

    static const StaticFields classFields;
};
