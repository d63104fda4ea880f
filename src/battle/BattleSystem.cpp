/*
 * Runs the fight frame by frame: Update adds the frame time to two attack timers and a minute
 * timer, and a timer that reaches its interval triggers Wjgj, Gwgj or UpdateOnlineEarnings. A kill
 * in Wjgj goes through KillSequence, which pays the rewards and ends with a new monster, and that
 * restarts both attack timers. QuietFrames and PassQuietFrames do the same counting for many
 * frames at once and have to agree with Update. Health, stats and earnings are static Player
 * values and the attack speed is static too, so they outlast a single battle object.
 */
#include "battle/BattleSystem.h"

#include <algorithm>

#include "core/Button.h"
#include "core/Clock.h"
#include "core/Format.h"
#include "core/FrameSums.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "player/Player.h"

void BattleSystem::Awake() {
    instance = this;
    // Filled before Start, whose first monster is announced with these names.
    monsterTypeTextDict = {
        {MonsterType::Normal, "普通怪"}, {MonsterType::Gold, "金币怪"},    {MonsterType::Exp, "经验怪"},
        {MonsterType::Damage, "伤害怪"}, {MonsterType::Defense, "防御怪"}, {MonsterType::Health, "生命怪"},
    };
    monsterRankTextDict = {
        {MonsterRank::Minion, "奴仆级"},    {MonsterRank::Warrior, "战将级"},
        {MonsterRank::Commander, "统领级"}, {MonsterRank::Monarch, "君主级"},
        {MonsterRank::Emperor, "帝王级"},   {MonsterRank::God, "神级"},
        {MonsterRank::Supergod, "超神级"},
    };
}

void BattleSystem::Start() {
    CreateNewMonster(selectableMonsterType, selectableMonsterRank, selectableMonsterLevel);
    CalculatePlayerStats();
    // CreateNewMonster updates the display before it recalculates the stats, so a second update is
    // needed to pick up the final numbers.
    UpdateDisplay();
    UpdateBattleLogDisplay();
    if (increaseAttackSpeedButton) {
        increaseAttackSpeedButton->onClick.AddListener([this] { IncreaseAttackSpeed(); });
    }
    if (decreaseAttackSpeedButton) {
        decreaseAttackSpeedButton->onClick.AddListener([this] { DecreaseAttackSpeed(); });
    }
    AddBattleLogWithSmartColors("战斗开始！", LogType::Info);
    battleStarted.Invoke();
}

void BattleSystem::OnDestroy() {
    // A reloaded scene brings a new battle; nobody may reach the old one meanwhile.
    if (instance == this) {
        // Skipped when another battle's Awake has already taken the pointer, which then has to
        // stay.
        instance = nullptr;
    }
    // Texts that wait for the battle to write them get their writes now, while it is still here.
    SettleLogText();
    status.Settle();
}

void BattleSystem::Update() {
    // The speed a save, a gift code or starting over has set fights from this frame on, as the
    // buttons' speed does at once.
    UpdateAttackIntervals();
    float dt = DeltaTime();
    playerAttackTimer += dt;
    monsterAttackTimer += dt;

    if (playerAttackTimer >= playerAttackInterval) {
        // The combo: with "连击" at N percent, N draws in a hundred strike twice.
        if (Random::Range(0, 100) < Player::AdditionalCriticalStrike()) {
            // This strike may kill. KillSequence has then already put a new monster in place, and
            // the regular strike below hits that one.
            Wjgj();
        }
        Wjgj();
        // Time beyond the interval is dropped, not carried over, so a frame holds at most one
        // round of player attacks however long it was.
        playerAttackTimer = 0;
    }
    // A kill above has restarted the timers, so the new monster waits its turn.
    if (monsterAttackTimer >= monsterAttackInterval) {
        Gwgj();
        monsterAttackTimer = 0;
    }

    minuteTimer += dt;
    if (minuteTimer >= minuteInterval) {
        minuteTimer = 0;
        UpdateOnlineEarnings();
    }
}

// Between attacks and samples a frame only counts its time.
uint64_t BattleSystem::QuietFrames(float dt, uint64_t most) const {
    // The intervals are computed afresh instead of read from playerAttackInterval and
    // monsterAttackInterval, because Update refreshes those before comparing and they may be out
    // of date here. Each result is the limit for the next call, so the timer that is due first
    // decides.
    uint64_t quiet = FrameSums::FramesShortOf(
        playerAttackTimer, dt, AttackInterval(BASE_PLAYER_ATTACK_INTERVAL), most, playerAttackPlace);
    quiet = FrameSums::FramesShortOf(monsterAttackTimer, dt, AttackInterval(BASE_MONSTER_ATTACK_INTERVAL),
                                     quiet, monsterAttackPlace);
    return FrameSums::FramesShortOf(minuteTimer, dt, minuteInterval, quiet, minutePlace);
}

// Expects no more frames than QuietFrames allowed for the same dt. Nothing is compared with an
// interval here, so a larger count would run past an attack or a sample without triggering it.
void BattleSystem::PassQuietFrames(float dt, uint64_t frames) {
    UpdateAttackIntervals();
    playerAttackTimer = FrameSums::After(playerAttackTimer, dt, frames, playerAttackPlace);
    monsterAttackTimer = FrameSums::After(monsterAttackTimer, dt, frames, monsterAttackPlace);
    minuteTimer = FrameSums::After(minuteTimer, dt, frames, minutePlace);
}

// Assigning currentMonster destroys the old monster, so references to it end here. `level` is
// still read afterwards for the log and must not refer to a field of the old monster. The call to
// CalculatePlayerStats means that each new monster meets a player at full health.
void BattleSystem::CreateNewMonster(MonsterType type, MonsterRank rank, const BigInt& level) {
    currentMonster = std::make_unique<Monster>(type, rank, level);
    UpdateDisplay();
    if (Log::HasListeners()) {
        Log::Info(Format("创建新怪物: 类型={0}, 等级={1}, 等级={2}", type, rank, level));
    }
    CalculatePlayerStats();
    playerAttackTimer = 0;
    monsterAttackTimer = 0;
    AddBattleLogWithSmartColors(Format("出现了一个等级 {0} 的 <color=purple>{1}{2}</color> ！", level,
                                       GetMonsterRankName(rank), GetMonsterTypeName(type)),
                                LogType::Info);
}

// The stored choice also decides which monster zbjj creates after later kills.
void BattleSystem::Se(MonsterType type, MonsterRank rank, int64_t level) {
    selectableMonsterType = type;
    selectableMonsterRank = rank;
    selectableMonsterLevel = level;
    currentMonster = std::make_unique<Monster>(type, rank, BigInt(static_cast<long long>(level)));
    UpdateDisplay();
}

// Rebuilds the three stats from their parts, so a direct change to playerAttack lasts only until
// the next call. With 5 strength and no base or additional attack, the attack is 5 * 100 + 200 =
// 700. Every call also sets the current health to the maximum, so calling it in the middle of a
// fight is a full heal.
void BattleSystem::CalculatePlayerStats() {
    Player::playerAttack = Player::strength * 100 + 200 + Player::baseAttack + Player::additionalAttack;
    Player::playerDefense = Player::endurance * 50 + 100 + Player::baseDefense + Player::additionalDefense;
    Player::playerMaxHealth = Player::vitality * 500 + 1000 + Player::baseHealth + Player::additionalHealth;
    Player::playerCurrentHealth = Player::playerMaxHealth;
}

void BattleSystem::Wjgj() {
    Gailv();
    if (!currentMonster) {
        return;
    }
    Monster& monster = *currentMonster;
    BigInt pierce = Player::AdditionalPierceArmor();
    BigInt extra = Player::AdditionalExtraDamage();
    BigInt reduction = Player::AdditionalDamageReduction();
    BigInt lifeSteal = Player::AdditionalLifeSteal();

    BigInt damage = Player::playerAttack - monster.defense * (pierce / 100 + 1);
    // Multiplied before dividing, so small percentages count: 5 percent of 1000 maximum health
    // adds 50.
    damage += Player::playerMaxHealth * extra / 100;
    // Despite its name, this value raises the damage. The division gives a whole number, so 250
    // makes the factor 2 + 1 = 3.
    damage *= reduction / 100 + 1;

    monster.currentHealth -= damage;
    Player::playerCurrentHealth += damage * lifeSteal / 100;

    if (Log::HasListeners()) {
        Log::Info(Format("玩家攻击怪物，造成伤害: {0}, 怪物剩余生命: {1}", damage, monster.currentHealth));
    }
    AddBattleLogLater(LogType::PlayerDamage,
                      "玩家对怪物造成了 <color=red>{0:F2}</color> 点伤害，怪物剩余生命: {1:F2}", damage,
                      monster.currentHealth);
    // `monster` must not be used after KillSequence, which replaces currentMonster and so leaves
    // the reference dangling.
    if (monster.currentHealth <= 0) {
        KillSequence();
    }
}

// Needs a currentMonster whose health is at zero or below, as zbjj returns without a successor
// otherwise. Everything that reads the fallen monster's rewards stands before zbjj; the two
// display calls after it already show the new monster.
void BattleSystem::KillSequence() {
    EXPandGOLDJJ();
    UPJJ();
    if (Log::HasListeners()) {
        Log::Info(Format("怪物死亡，获得金币: {0}, 获得经验: {1}", currentMonster->goldReward,
                         currentMonster->expReward));
    }
    AddBattleLogWithSmartColors("怪物被击败！", LogType::MonsterDeath);
    monsterDefeated.Invoke();
    AddBattleLogLater(LogType::ExpGain, "获得 <color=orange>{0}</color> 经验值", currentMonster->expReward);
    sxjj();
    zbjj();
    UpdateDisplay();
    UpdateBattleLogDisplay();
}

// Thorns may bring the monster to zero health, but this method does not start KillSequence; Wjgj
// does that after its own damage.
void BattleSystem::Gwgj() {
    if (!currentMonster) {
        return;
    }
    Monster& monster = *currentMonster;
    BigInt hit = BigInt::Max(monster.attack - Player::playerDefense, 1);
    BigInt floor = BigInt::Max(Player::playerMaxHealth / 10, 1);
    // Defense cannot push a hit below a tenth of the player's maximum health. With attack 500,
    // defense 900 and 10000 maximum health, hit is 1 and floor is 1000, so the player loses 1000.
    BigInt damage = BigInt::Max(hit, floor);
    Player::playerCurrentHealth -= damage;
    // Thorns answer with the player's defense, whatever the hit was.
    monster.currentHealth -= Player::playerDefense * Player::AdditionalThornsDamage() / 100;

    if (Log::HasListeners()) {
        Log::Info(
            Format("怪物攻击玩家，造成伤害: {0}, 玩家剩余生命: {1}", damage, Player::playerCurrentHealth));
    }
    AddBattleLogLater(LogType::MonsterDamage,
                      "怪物对玩家造成了 <color=blue>{0:F2}</color> 点伤害，玩家剩余生命: {1:F2}", damage,
                      Player::playerCurrentHealth);
    if (Player::playerCurrentHealth <= 0) {
        // Runs before the event, so listeners of playerDefeated find the player already revived.
        Fhff();
        AddBattleLogWithSmartColors("玩家被击败了！", LogType::PlayerDeath);
        playerDefeated.Invoke();
    }
    UpdateDisplay();
    UpdateBattleLogDisplay();
}

// The monster is healed as well, so the same fight starts over, but the attack timers keep their
// state.
void BattleSystem::Fhff() {
    Player::playerCurrentHealth = Player::playerMaxHealth;
    if (currentMonster) {
        currentMonster->currentHealth = currentMonster->maxHealth;
    }
    UpdateDisplay();
    AddBattleLogWithSmartColors("玩家已复活，生命值恢复满", LogType::PlayerHeal);
    UpdateBattleLogDisplay();
    CalculatePlayerStats();
}

void BattleSystem::IncreaseAttackSpeed() {
    if (attackSpeedMultiplier >= attackSpeedMultiplierMax) {
        return;
    }
    ++attackSpeedMultiplier;
    UpdateAttackIntervals();
    UpdateAttackSpeedDisplay();
    AddBattleLogWithSmartColors(Format("攻击速度提升至 {0} 倍", attackSpeedMultiplier), LogType::Info);
}

void BattleSystem::DecreaseAttackSpeed() {
    // The button stops at 1. A multiplier already at 0 or below is left alone here, and
    // IncreaseAttackSpeed can still raise it.
    if (attackSpeedMultiplier < 2) {
        return;
    }
    --attackSpeedMultiplier;
    UpdateAttackIntervals();
    UpdateAttackSpeedDisplay();
    AddBattleLogWithSmartColors(Format("攻击速度降低至 {0} 倍", attackSpeedMultiplier), LogType::Info);
}

// Both sides share one multiplier, so a faster player also faces a faster monster: at 2, both
// intervals are 0.5 seconds.
void BattleSystem::UpdateAttackIntervals() {
    playerAttackInterval = AttackInterval(BASE_PLAYER_ATTACK_INTERVAL);
    monsterAttackInterval = AttackInterval(BASE_MONSTER_ATTACK_INTERVAL);
}

float BattleSystem::AttackInterval(float base) {
    // A save document or a gift code may leave the multiplier at 0 or below. Such a multiplier fights at
    // the base speed instead of stopping the fight, and is still kept and shown as it stands.
    return base / static_cast<float>(std::max(attackSpeedMultiplier, 1));
}

void BattleSystem::UpdateAttackSpeedDisplay() {
    if (uiText_gjsd) {
        uiText_gjsd->SetText(Format("攻击速度：x{0}", attackSpeedMultiplier));
    }
}

std::string BattleSystem::GetMonsterTypeName(MonsterType type) const {
    auto found = monsterTypeTextDict.find(type);
    return found != monsterTypeTextDict.end() ? found->second : EnumToString(type);
}

std::string BattleSystem::GetMonsterRankName(MonsterRank rank) const {
    auto found = monsterRankTextDict.find(rank);
    return found != monsterRankTextDict.end() ? found->second : EnumToString(rank);
}

// Divides the reward of one kill by the whole seconds of the monster's attack interval. At an
// interval of 0.5 the divisor becomes 1, so a goldReward of 600 is recorded as 600. Without a
// monster the previous sample and its time stay as they were.
void BattleSystem::UpdateOnlineEarnings() {
    if (!currentMonster) {
        return;
    }
    // At very high attack speeds the interval truncates to 0 seconds; count it as 1.
    BigInt interval = BigInt::Max(BigInt(monsterAttackInterval), 1);
    Player::onlineGoldPerMinute = currentMonster->goldReward / interval;
    Player::onlineExpPerMinute = currentMonster->expReward / interval;
    Player::lastOnlineTime = Clock::UnixSeconds();
}

// The class-wide values as a new game starts them; the table below takes these as its starting values.
int32_t BattleSystem::attackSpeedMultiplierMax = 2;
int32_t BattleSystem::attackSpeedMultiplier = 1;

// Made when the program starts, right after the values, so its starting values are theirs.
const StaticFields BattleSystem::classFields("BattleSystem",
                                             {
                                                 {"attackSpeedMultiplier", &attackSpeedMultiplier},
                                                 {"attackSpeedMultiplierMax", &attackSpeedMultiplierMax},
                                             });

std::span<const RecordField<BattleSystem>> BattleSystem::Fields() {
    // Static, because the returned span only points at the array and has to stay valid after the
    // call.
    static const RecordField<BattleSystem> fields[] = {
        FieldOf<&BattleSystem::selectableMonsterType>("selectableMonsterType"),
        FieldOf<&BattleSystem::selectableMonsterRank>("selectableMonsterRank"),
        FieldOf<&BattleSystem::selectableMonsterLevel>("selectableMonsterLevel"),
        FieldOf<&BattleSystem::MonsterTotalGold>("MonsterTotalGold"),
        FieldOf<&BattleSystem::MonsterTotalExp>("MonsterTotalExp"),
    };
    return fields;
}
