// The time away fought at sign-in (离线战斗): how much the battle plays (a week at most) and the rates
// pay, how far it has got, and what it brought, as the welcome back's rows and a battle-log line.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/BigInt.h"
#include "core/Clock.h"
#include "idle/GoldExpInfo.h"
#include "player/Player.h"
#include "screens/AwayPanel.h"

class BattleSystem;

class AwayBattle {
public:
    // The longest absence the battle plays; what lies beyond is paid at the minute's rates.
    static constexpr long long MOST_SECONDS_FOUGHT = 7LL * 24 * 3600;
    static constexpr uint64_t FRAMES_PER_SECOND = 60;

    // `away` whole seconds since the exit record `left` was written. The tally starts from the game
    // as it stands: the player's figures and what `battle` has paid so far.
    AwayBattle(const BigInt& away, const GoldExpInfo& left, const BattleSystem& battle);

    // The frames of the game still to play, and where the wall clock stands at the first of them all:
    // the moment the game was left.
    uint64_t FramesLeft() const { return frames - played; }
    uint64_t FramesPlayed() const { return played; }
    TimePoint From() const { return rates.ExitGameTime.utc; }
    void Played(uint64_t count);

    // What the battle tells as it goes: a kill, a find (into the bag, or sold for a full one), a death.
    void Killed() { ++kills; }
    void Found(bool intoBag) { ++(intoBag ? intoTheBag : fullBag); }
    void Died() { ++deaths; }

    // The time beyond the week, paid at the exit record's minute's rates, as the rules pay any time away.
    void PayTheRest();

    // The welcome back's figures, so far or in full, and what is said under them; the bar's share
    // done and its caption while the play goes on.
    std::vector<AwayPanel::Row> Rows() const;
    std::string Note() const;
    float Done() const;
    std::string ProgressCaption() const;
    // The battle log's line about it all.
    std::string LogLine() const;

    // "1天2小时3分钟4秒": a time span's parts, the ones that are not zero ("0秒" for none).
    static std::string TimeText(const BigInt& seconds);
    // "+3100", "+1.23e5": a gain as the status display writes numbers, with its sign.
    static std::string GainText(const BigInt& value);

private:
    // The game's figures as the tally sees them, at the start and now.
    struct Figures {
        BigInt level, gold, stones, expPaid;
        long long bag = 0;
    };
    static Figures Now(const BattleSystem* battle);
    bool Capped() const { return away > fought; }
    // The drops that stayed in the bag: what it holds that it did not hold at the start.
    long long Kept() const;
    // What the filters broke down, drops and what the bag held at the start alike: only drops put items
    // in the bag and only the filters take them out while nobody plays.
    long long Filtered(const Figures& now) const { return start.bag + intoTheBag - now.bag; }

    BigInt away;
    BigInt fought;
    GoldExpInfo rates;
    uint64_t frames = 0;
    uint64_t played = 0;
    const BattleSystem* battle;
    Figures start;
    // The items the bag held at the start, held here so that no new find can take the place of one gone.
    std::set<EquipmentPtr> carried;
    BigInt restMinutes = 0, restGold = 0, restExp = 0;
    long long kills = 0, intoTheBag = 0, fullBag = 0, deaths = 0;
};
