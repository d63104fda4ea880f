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

void OnLineMgr::Init(const std::string& unionId) {
    // One account's key, whoever signed in before.
    GameTimeKey = KEY_PREFIX + unionId;
    currentGameTime = Clock::LocalNow();
    PayAbsence();
    isInit = true;
    // The absence is paid: from now on the record counts from this moment. It reaches the disk in one
    // commit with the save that holds the pay, so that no kill between two commits can lose the pay
    // or pay the same time twice.
    WriteExitRecord();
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
    BigInt minutes = offlineTime / 60;
    BigInt gold = minutes * record.avgGold;
    BigInt exp = minutes * record.avgExp;
    Player::playerGold += gold;
    Player::playerExp += exp;
    std::string message = Format("离线时间：{0}分钟，收益: 获得 {1} 金币和 {2} 经验", minutes, gold, exp);
    if (BattleSystem* battle = BattleSystem::instance) {
        battle->AddBattleLogWithSmartColors(message, LogType::GoldGain);
    } else {
        Log::Info(message);
    }
    if (minutes > 0) {
        WelcomeBack(gold, exp);
    }
}

void OnLineMgr::WelcomeBack(const BigInt& gold, const BigInt& exp) const {
    if (awayPanel) {
        awayPanel->Show({"欢迎回来！", "离开时间：" + AwayTimeText(offlineTime),
                         Format("离线收益：{0} 金币，{1} 经验", gold, exp)});
    }
}

std::string OnLineMgr::AwayTimeText(const BigInt& seconds) {
    struct Unit {
        long long seconds;
        const char* name;
    };
    static constexpr Unit UNITS[] = {{86400, "天"}, {3600, "小时"}, {60, "分钟"}, {1, "秒"}};
    std::string text;
    BigInt left = seconds;
    for (const Unit& unit : UNITS) {
        BigInt count = left / unit.seconds;
        left = left - count * unit.seconds;
        if (count > 0) {
            text += count.ToString() + unit.name;
        }
    }
    return text.empty() ? "0秒" : text;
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
    uint64_t quiet =
        tempTime < SAMPLE_SECONDS ? FrameSums::FramesShortOf(tempTime, dt, SAMPLE_SECONDS, most, samplePlace) : most;
    return currentTime < TRIM_SECONDS ? FrameSums::FramesShortOf(currentTime, dt, TRIM_SECONDS, quiet, trimPlace)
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
    // Nobody signed in: no account has left the game.
    if (!isInit) {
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
