#include "idle/OnLineMgr.h"

#include "battle/BattleSystem.h"
#include "core/Format.h"
#include "core/FrameSums.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "core/Services.h"
#include "core/Text.h"
#include "player/Player.h"
#include "screens/AwayPanel.h"

OnLineMgr::OnLineMgr()
    : minuteText([this](Widget& text) {
          static_cast<Text&>(text).SetText("每分钟金币：" + goldShown.ToString() + " 经验：" +
                                           expShown.ToString());
      }) {}

bool OnLineMgr::offlineBattle = false;
const StaticFields OnLineMgr::classFields("OnLineMgr", {{"offlineBattle", &offlineBattle}});

void OnLineMgr::Init(const std::string& unionId) {
    // One account's key, whoever signed in before.
    GameTimeKey = KEY_PREFIX + unionId;
    currentGameTime = Clock::LocalNow();
    PayAbsence();
    isInit = true;
    // The absence is paid: from now on the record counts from this moment. It reaches the disk in one
    // commit with the save that holds the pay, so that no kill between two commits can lose the pay
    // or pay the same time twice. An absence still to be fought has its record written once it is.
    if (!awayBattle) {
        WriteExitRecord();
    }
}

void OnLineMgr::PayAbsence() {
    Prefs* prefs = GetServices().prefs;
    if (!prefs || !prefs->HasKey(GameTimeKey)) {
        return;
    }
    GoldExpInfo record;
    std::string error;
    if (!GoldExpInfo::FromJson(prefs->GetString(GameTimeKey), record, error)) {
        Log::Warning("离线记录无法读取(" + GameTimeKey + "): " + error);
        return;
    }
    offlineTime = DateTimeToBigInteger(record.ExitGameTime.utc, currentGameTime.utc);
    if (offlineTime <= 0) {
        return;
    }
    BattleSystem* battle = BattleSystem::instance;
    if (offlineBattle && battle) {
        FightAway(record, *battle);
        return;
    }
    BigInt minutes = offlineTime / 60;
    BigInt gold = minutes * record.avgGold;
    BigInt exp = minutes * record.avgExp;
    Player::playerGold += gold;
    Player::playerExp += exp;
    std::string message = Format("离线时间：{0}分钟，收益: 获得 {1} 金币和 {2} 经验", minutes, gold, exp);
    if (battle) {
        battle->AddBattleLogWithSmartColors(message, LogType::GoldGain);
    } else {
        Log::Info(message);
    }
    if (Welcomes()) {
        WelcomeBack(gold, exp);
    }
}

void OnLineMgr::WelcomeBack(const BigInt& gold, const BigInt& exp) const {
    if (awayPanel) {
        awayPanel->Show({{"离开时间", AwayBattle::TimeText(offlineTime)},
                         {"金币", AwayBattle::GainText(gold)},
                         {"经验", AwayBattle::GainText(exp)}},
                        "按离开前每分钟的收益结算。在设置中开启“离线战斗”，离开的时间也会真实战斗。");
    }
}

// The battle's news reaches the fight through a tally that lives only as long as the fight: the
// battle keeps its listeners, which hear nothing once it is over.
void OnLineMgr::FightAway(const GoldExpInfo& record, BattleSystem& battle) {
    awayBattle = std::make_shared<AwayBattle>(offlineTime, record, battle);
    std::weak_ptr<AwayBattle> tally = awayBattle;
    battle.monsterDefeated.AddListener([tally] {
        if (auto fight = tally.lock()) {
            fight->Killed();
        }
    });
    battle.itemFound.AddListener([tally](bool intoBag) {
        if (auto fight = tally.lock()) {
            fight->Found(intoBag);
        }
    });
    battle.playerDefeated.AddListener([tally] {
        if (auto fight = tally.lock()) {
            fight->Died();
        }
    });
    ShowAwayProgress();
}

void OnLineMgr::AwayFramesPlayed(uint64_t frames) {
    if (awayBattle) {
        awayBattle->Played(frames);
    }
}

void OnLineMgr::ShowAwayProgress() const {
    if (awayPanel && awayBattle && Welcomes()) {
        awayPanel->ShowProgress(awayBattle->Rows(), awayBattle->Done(), awayBattle->ProgressCaption());
    }
}

void OnLineMgr::EndAwayBattle() {
    if (!awayBattle) {
        return;
    }
    std::shared_ptr<AwayBattle> fight = std::move(awayBattle);
    fight->PayTheRest();
    if (BattleSystem* battle = BattleSystem::instance) {
        battle->AddBattleLogWithSmartColors(fight->LogLine(), LogType::GoldGain);
    } else {
        Log::Info(fight->LogLine());
    }
    if (awayPanel && Welcomes()) {
        awayPanel->Show(fight->Rows(), fight->Note());
    }
    WriteExitRecord();
}

// In whole seconds and what is left of each: two moments of the clock can lie further apart than
// its 64-bit nanoseconds hold (292 years).
BigInt OnLineMgr::DateTimeToBigInteger(TimePoint since, TimePoint until) {
    using std::chrono::seconds;
    auto sinceSeconds = std::chrono::duration_cast<seconds>(since.time_since_epoch());
    auto untilSeconds = std::chrono::duration_cast<seconds>(until.time_since_epoch());
    auto parts = (until.time_since_epoch() - untilSeconds) - (since.time_since_epoch() - sinceSeconds);
    int64_t whole = (untilSeconds - sinceSeconds + std::chrono::duration_cast<seconds>(parts)).count();
    auto rest = parts % seconds(1);
    // Toward zero: what is left over takes a second off a span forward, or back.
    if (whole > 0 && rest.count() < 0) {
        --whole;
    } else if (whole < 0 && rest.count() > 0) {
        ++whole;
    }
    return BigInt(static_cast<long long>(whole));
}

void OnLineMgr::UpdateMinuteGoldExpTxt() {
    goldShown = goldInWindow;
    expShown = expInWindow;
    minuteText.Into(m_MinuteTxt);
}

void OnLineMgr::Update() {
    if (!isInit) {
        return;
    }
    float dt = DeltaTime();
    if (tempTime < SAMPLE_SECONDS) {
        tempTime += dt;
        if (tempTime >= SAMPLE_SECONDS) {
            Sample();
        }
    }
    if (currentTime < TRIM_SECONDS) {
        currentTime += dt;
        if (currentTime >= TRIM_SECONDS) {
            DropOldest();
            currentTime = 0;
        }
    }
}

// Between samples and trims a frame only counts its time; a timer past its mark counts no more.
uint64_t OnLineMgr::QuietFrames(float dt, uint64_t most) const {
    if (!isInit) {
        return most;
    }
    uint64_t quiet = tempTime < SAMPLE_SECONDS
                         ? FrameSums::FramesShortOf(tempTime, dt, SAMPLE_SECONDS, most, samplePlace)
                         : most;
    return currentTime < TRIM_SECONDS
               ? FrameSums::FramesShortOf(currentTime, dt, TRIM_SECONDS, quiet, trimPlace)
               : quiet;
}

void OnLineMgr::PassQuietFrames(float dt, uint64_t frames) {
    if (!isInit) {
        return;
    }
    if (tempTime < SAMPLE_SECONDS) {
        tempTime = FrameSums::After(tempTime, dt, frames, samplePlace);
    }
    if (currentTime < TRIM_SECONDS) {
        currentTime = FrameSums::After(currentTime, dt, frames, trimPlace);
    }
}

// One second's earnings: what the battle paid since the last sample, when it paid anything.
void OnLineMgr::Sample() {
    if (BattleSystem* battle = BattleSystem::instance) {
        if (battle->MonsterTotalGold != tempTotalGold) {
            minuteAllGoldValue.push_back(battle->MonsterTotalGold - tempTotalGold);
            goldInWindow += minuteAllGoldValue.back();
        }
        if (battle->MonsterTotalExp != tempTotalExp) {
            minuteAllExpValue.push_back(battle->MonsterTotalExp - tempTotalExp);
            expInWindow += minuteAllExpValue.back();
        }
        UpdateMinuteGoldExpTxt();
        tempTotalGold = battle->MonsterTotalGold;
        tempTotalExp = battle->MonsterTotalExp;
    }
    if (minuteAllGoldValue.size() >= WINDOW_SIZE) {
        DropOldest();
    }
    tempTime = 0;
}

void OnLineMgr::DropOldest() {
    DropOldest(minuteAllGoldValue, goldInWindow);
    DropOldest(minuteAllExpValue, expInWindow);
}

void OnLineMgr::DropOldest(std::deque<BigInt>& window, BigInt& sum) {
    if (!window.empty()) {
        sum -= window.front();
        window.pop_front();
    }
}

void OnLineMgr::WriteExitRecord() {
    Prefs* prefs = GetServices().prefs;
    if (!prefs) {
        return;
    }
    // A fresh record each time: the sums are the window's now, not added to an earlier write.
    goldExpInfo = GoldExpInfo();
    goldExpInfo.ExitGameTime = Clock::LocalNow();
    goldExpInfo.avgGold = goldInWindow;
    goldExpInfo.avgExp = expInWindow;
    prefs->SetString(GameTimeKey, goldExpInfo.ToJson());
}

void OnLineMgr::OnApplicationQuit() {
    // Nobody signed in: no account has left the game. While the time away is fought the record stays
    // as it was, so that the next start fights it again from the same save.
    if (!isInit || awayBattle) {
        return;
    }
    WriteExitRecord();
    if (Prefs* prefs = GetServices().prefs) {
        prefs->Save();
    }
}

void OnLineMgr::Reset() {
    minuteAllGoldValue.clear();
    minuteAllExpValue.clear();
    goldInWindow = 0;
    expInWindow = 0;
    tempTime = 0;
    currentTime = 0;
    tempTotalGold = 0;
    tempTotalExp = 0;
    GameTimeKey = KEY_PREFIX;
    offlineTime = 0;
    goldExpInfo = GoldExpInfo();
    isInit = false;
    awayBattle.reset();
}

std::span<const RecordField<OnLineMgr>> OnLineMgr::Fields() {
    static const RecordField<OnLineMgr> fields[] = {
        FieldOf<&OnLineMgr::GameTimeKey>("GameTimeKey"), FieldOf<&OnLineMgr::offlineTime>("offlineTime"),
        FieldOf<&OnLineMgr::tempTime>("tempTime"),       FieldOf<&OnLineMgr::currentTime>("currentTime"),
        FieldOf<&OnLineMgr::isInit>("isInit"),
    };
    return fields;
}

std::string OnLineMgr::WindowText(const std::deque<BigInt>& window) {
    std::string text;
    for (const BigInt& entry : window) {
        if (!text.empty()) {
            text += ',';
        }
        text += entry.ToString();
    }
    return text;
}
