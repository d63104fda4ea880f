// The idle earnings: samples what the battle pays each second into a one-minute window, shows
// it per minute, keeps it in the exit record, and pays every whole minute of absence at sign-in,
// welcoming the player back with what it paid; or, with 离线战斗 on, has the absence fought.
#pragma once

#include <deque>
#include <memory>
#include <span>
#include <string>

#include "core/BigInt.h"
#include "core/Clock.h"
#include "core/Component.h"
#include "core/FrameSums.h"
#include "core/LaterWrite.h"
#include "core/RecordFields.h"
#include "core/StaticFields.h"
#include "idle/AwayBattle.h"
#include "idle/GoldExpInfo.h"

class AwayPanel;
class BattleSystem;
class Text;

class OnLineMgr : public Component {
public:
    static constexpr const char* KEY_PREFIX = "Time";
    static constexpr size_t WINDOW_SIZE = 60;
    // Seconds between two samples of the battle's earnings, and between two trims of the window.
    static constexpr float SAMPLE_SECONDS = 1.0f;
    static constexpr float TRIM_SECONDS = 60.0f;

    // 离线战斗, the account's choice, saved with its game: the time away is fought at sign-in on the
    // game itself instead of paid at the minute's rates.
    static bool offlineBattle;
    static const StaticFields& ClassFields() { return classFields; }

    OnLineMgr();

    // Start-up after the save was loaded: the account's exit record pays for the time away once, and
    // a new record waits in the store for the caller's next save. With 离线战斗 on, the time away is
    // left to be fought instead, and no record waits until the fight is over.
    void Init(const std::string& unionId);

    // The time away being fought, from the sign-in that found it until the runner has played it all;
    // nothing otherwise. The runner plays its frames between the game's own, tells how many went by
    // and has the welcome back show how far it got, then ends it: the rest paid, the summary shown
    // and logged, a new exit record waiting in the store for the caller's save, which commits both.
    const AwayBattle* FightingAway() const { return awayBattle.get(); }
    void AwayFramesPlayed(uint64_t frames);
    void ShowAwayProgress() const;
    void EndAwayBattle();
    // "每分钟金币：" + the gold window's sum + " 经验：" + the experience window's sum.
    void UpdateMinuteGoldExpTxt();
    // The whole seconds from one moment to another, truncated toward zero, exact over the clock's
    // whole range.
    static BigInt DateTimeToBigInteger(TimePoint since, TimePoint until);

    // Puts the exit record (now, and the window's sums) into the store; the caller commits it, with
    // the save when signing in or autosaving, on its own when quitting.
    void WriteExitRecord();
    // Back to how a run starts, before any sign-in: signing out, so the next account pays and
    // samples only its own.
    void Reset();

    void Update() override;
    void OnApplicationQuit() override;
    uint64_t QuietFrames(float dt, uint64_t most) const override;
    void PassQuietFrames(float dt, uint64_t frames) override;

    // The members the script runner reads.
    static std::span<const RecordField<OnLineMgr>> Fields();
    // A window's entries, oldest first, joined by ","; empty when none.
    static std::string WindowText(const std::deque<BigInt>& window);

    // Entries come at the back and leave at the front.
    std::deque<BigInt> minuteAllGoldValue;
    std::deque<BigInt> minuteAllExpValue;
    float tempTime = 0;
    float currentTime = 0;
    BigInt tempTotalGold = 0;
    BigInt tempTotalExp = 0;
    std::string GameTimeKey = KEY_PREFIX;
    Text* m_MinuteTxt = nullptr;
    AwayPanel* awayPanel = nullptr;
    LocalTime currentGameTime;
    BigInt offlineTime = 0;
    GoldExpInfo goldExpInfo;
    bool isInit = false;

private:
    void Sample();
    void PayAbsence();
    // The welcome back's rows: the time away, and what it paid for its whole minutes.
    void WelcomeBack(const BigInt& gold, const BigInt& exp) const;
    // The fight of the time away begins: the battle's news is counted from here on.
    void FightAway(const GoldExpInfo& record, BattleSystem& battle);
    // Less than a minute away is not worth a welcome back, as no payout of the rules shows one.
    bool Welcomes() const { return offlineTime >= 60; }
    // Both windows lose their oldest entry (a window that has one).
    void DropOldest();
    static void DropOldest(std::deque<BigInt>& window, BigInt& sum);

    // The windows' sums, kept as entries come and go: the display asks for them every second.
    BigInt goldInWindow = 0;
    BigInt expInWindow = 0;
    // The sums the display was last asked to show, and its text made from them once it is read.
    BigInt goldShown = 0;
    BigInt expShown = 0;
    LaterWrite minuteText;
    // Shared with the battle's listeners, which outlive it and then hear nothing.
    std::shared_ptr<AwayBattle> awayBattle;

    static const StaticFields classFields;
    // Where each timer stands among the sums of the frames it counted, for the jumps over quiet frames.
    mutable FrameSums::Place samplePlace, trimPlace;
};
