/*
 * Keeps the account of an absence while its frames are played on the live game. The constructor
 * takes a snapshot of the player's and the battle's figures; the caller then reports frames,
 * kills, finds and deaths, and the texts show how far the live game has moved from that snapshot.
 * PayTheRest must run once, before the final texts, because they read the amounts it stores.
 */
#include "idle/AwayBattle.h"

#include <algorithm>

#include "battle/BattleSystem.h"
#include "core/Format.h"
#include "player/Player.h"

// Both start and carried read the live game, so the tally has to be made before the first frame is
// played. An absence of 90 seconds gives 5400 frames; a longer one than a week stops at 604800
// seconds, or 36288000 frames.
AwayBattle::AwayBattle(const BigInt& secondsAway, const GoldExpInfo& left, const BattleSystem& fighting)
    : away(secondsAway),
      fought(secondsAway > MOST_SECONDS_FOUGHT ? BigInt(MOST_SECONDS_FOUGHT) : secondsAway),
      rates(left),
      battle(&fighting),
      start(Now(&fighting)),
      carried(Player::inventory.begin(), Player::inventory.end()) {
    // A week's seconds and less: a double holds them exactly.
    frames = static_cast<uint64_t>(static_cast<double>(fought)) * FRAMES_PER_SECOND;
}

AwayBattle::Figures AwayBattle::Now(const BattleSystem* battle) {
    return {Player::playerLevel, Player::playerGold, Player::palayerstar,
            battle ? battle->MonsterTotalExp : BigInt(0), static_cast<long long>(Player::inventory.size())};
}

// Looks items up one by one because old items can leave the bag too. With 10 at the start, 3 finds
// and 2 old ones gone, the bag holds 11, yet 3 finds were kept.
long long AwayBattle::Kept() const {
    return std::count_if(Player::inventory.begin(), Player::inventory.end(),
                         [this](const EquipmentPtr& item) { return !carried.contains(item); });
}

void AwayBattle::Played(uint64_t count) {
    // Clamped so that played never passes frames: FramesLeft subtracts unsigned numbers and would
    // wrap round to a huge count.
    played += std::min(count, FramesLeft());
}

void AwayBattle::PayTheRest() {
    if (!Capped()) {
        return;
    }
    // Whole minutes only: eight days away leave 86400 seconds, paid as 1440 minutes, and a
    // remainder under a minute pays nothing.
    restMinutes = (away - fought) / 60;
    restGold = restMinutes * rates.avgGold;
    restExp = restMinutes * rates.avgExp;
    Player::playerGold += restGold;
    Player::playerExp += restExp;
}

std::vector<AwayPanel::Row> AwayBattle::Rows() const {
    Figures now = Now(battle);
    // Gold takes no restGold, since PayTheRest has already raised playerGold; experience comes
    // from the battle's own total, which that payment leaves alone, so restExp is added.
    return {
        {"离开时间", TimeText(away)},
        {"击杀", Format("{0} 只", kills)},
        {"升级", Format("{0} 级", now.level - start.level)},
        {"金币", GainText(now.gold - start.gold)},
        {"经验", GainText(now.expPaid - start.expPaid + restExp)},
        {"升星石", GainText(now.stones - start.stones)},
        {"保留装备", Format("{0} 件", Kept())},
        {"分解装备",
         Format("{0} 件（筛选 {1}，背包已满 {2}）", Filtered(now) + fullBag, Filtered(now), fullBag)},
        {"死亡", Format("{0} 次", deaths)},
    };
}

std::string AwayBattle::Note() const {
    if (!Capped()) {
        return "离开的这段时间已按真实战斗结算。";
    }
    return Format(
        "离开超过7天：战斗了7天，其余 {0} 按离开前每分钟的收益结算（{1} 金币，{2} 经验，已计入上表）。",
        TimeText(away - fought), restGold, restExp);
}

float AwayBattle::Done() const {
    return frames == 0 ? 1.0f : static_cast<float>(static_cast<double>(played) / static_cast<double>(frames));
}

std::string AwayBattle::ProgressCaption() const {
    return Format("离线战斗中 {0} / {1}",
                  TimeText(BigInt(static_cast<long long>(played / FRAMES_PER_SECOND))), TimeText(fought));
}

std::string AwayBattle::LogLine() const {
    Figures now = Now(battle);
    std::string line = Format(
        "离线战斗：离开{0}，击杀 {1} 只怪物，升 {2} 级，获得 {3} 金币、{4} 经验和 {5} 升星石，保留装备 {6} "
        "件，分解装备 {7} 件，死亡 {8} 次",
        TimeText(away), kills, now.level - start.level, now.gold - start.gold,
        now.expPaid - start.expPaid + restExp, now.stones - start.stones, Kept(), Filtered(now) + fullBag,
        deaths);
    if (Capped()) {
        line += Format("；超过7天的 {0}分钟按每分钟收益结算，其中 {1} 金币和 {2} 经验", restMinutes, restGold,
                       restExp);
    }
    return line;
}

std::string AwayBattle::TimeText(const BigInt& seconds) {
    struct Unit {
        long long seconds;
        const char* name;
    };
    // Largest unit first, as each pass hands on only its remainder: 3605 seconds become 1小时5秒.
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

std::string AwayBattle::GainText(const BigInt& value) {
    std::string text = value > 0 ? "+" : "";
    text += FormatLargeNumber(value);
    return text;
}
