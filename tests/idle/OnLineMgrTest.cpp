#include <gtest/gtest.h>

#include "battle/BattleSystem.h"
#include "core/Button.h"
#include "core/Log.h"
#include "core/ProgressBar.h"
#include "core/Scene.h"
#include "core/StaticFields.h"
#include "core/Text.h"
#include "idle/OnLineMgr.h"
#include "player/Player.h"
#include "screens/AwayPanel.h"
#include "support/GameSceneFixture.h"

namespace {

using namespace std::chrono;

// The started game scene with the earnings component beside it, on a set clock.
class IdleEarnings : public testing::Test, protected GameSceneFixture {
protected:
    void SetUp() override {
        services.clock.Set(system_clock::from_time_t(1'800'000'000));
        Build();
        SceneObject& holder = scene.CreateObject("AutoSave");
        earnings = &holder.AddComponent<OnLineMgr>();
        earnings->m_MinuteTxt = &scene.CreateObject("m_MinuteTxt", &holder).AddComponent<Text>();
        Frames(1);
        battle = BattleSystem::instance;
        // A monster that neither side can kill during these tests.
        battle->currentMonster->maxHealth = battle->currentMonster->currentHealth = BigInt::Pow(10, 30);
        battle->currentMonster->attack = 0;
    }

    void StoreRecord(seconds ago, int gold, int exp) {
        GoldExpInfo record;
        record.ExitGameTime = {services.clock.UtcNow() - ago, 8 * 3600};
        record.avgGold = gold;
        record.avgExp = exp;
        services.prefs.values["Time" + UNION] = record.ToJson();
    }
    // Quarter-second frames add up to whole seconds exactly.
    void Seconds(int count) {
        for (int i = 0; i < count * 4; ++i) {
            scene.Tick(0.25f);
        }
    }
    void Earn(int gold, int exp) {
        battle->MonsterTotalGold += gold;
        battle->MonsterTotalExp += exp;
    }

    const std::string UNION = "3f1c2a9e-0000-4000-8000-000000000001";
    OnLineMgr* earnings = nullptr;
    BattleSystem* battle = nullptr;
};

TEST_F(IdleEarnings, EveryWholeMinuteAwayPaysThePerMinuteRate) {
    struct Case {
        seconds away;
        const char* paid;  // the battle-log line, or nothing
        int gold, exp;
    };
    for (auto [away, paid, gold, exp] : {
             Case{minutes(10) + seconds(59), "离线时间：10分钟，收益: 获得 500 金币和 200 经验", 500, 200},
             Case{seconds(59), "离线时间：0分钟，收益: 获得 0 金币和 0 经验", 0, 0},
             Case{-minutes(5), nullptr, 0, 0},
         }) {
        ResetGameState();
        earnings->Reset();
        StoreRecord(away, 50, 20);
        size_t lines = battle->BattleLogs().size();
        earnings->Init(UNION);
        EXPECT_EQ(Player::playerGold, gold);
        EXPECT_EQ(Player::playerExp, exp) << "no level-up happens here";
        EXPECT_EQ(Player::playerLevel, 1);
        if (paid) {
            EXPECT_EQ(battle->BattleLogs().front(), "<color=gold>" + std::string(paid) + "</color>");
        } else {
            EXPECT_EQ(battle->BattleLogs().size(), lines) << "a record from the future pays nothing";
        }
        EXPECT_EQ(earnings->GameTimeKey, "Time" + UNION);
    }
}

// The rows the welcome back shows, "label value" each, joined by " | ".
std::string ShownRows(const AwayPanel& away) {
    std::string rows;
    for (size_t i = 0; i < away.awayLabels.size(); ++i) {
        if (away.awayLabels[i]->GameObject().ActiveSelf()) {
            rows += (rows.empty() ? "" : " | ") + away.awayLabels[i]->GetText() + " " +
                    away.awayValues[i]->GetText();
        }
    }
    return rows;
}

// A payout at sign-in welcomes the player back over the game with the time away and what it paid,
// row by row; less than a minute away pays nothing and shows nothing. The battle-log line stays.
TEST_F(IdleEarnings, APayoutWelcomesThePlayerBackWithTheTimeAwayAndThePay) {
    AwayPanel& away = *scene.FindObject("awayPanel")->GetComponent<AwayPanel>();
    earnings->awayPanel = &away;
    struct Case {
        seconds away;
        const char* shown;  // nothing: the panel stays closed
    };
    for (auto [gone, shown] : {
             Case{minutes(10) + seconds(59), "离开时间 10分钟59秒 | 金币 +500 | 经验 +200"},
             Case{hours(49) + minutes(1), "离开时间 2天1小时1分钟 | 金币 +1.47e5 | 经验 +5.88e4"},
             Case{seconds(59), nullptr},
         }) {
        ResetGameState();
        earnings->Reset();
        away.Close();
        StoreRecord(gone, 50, 20);
        earnings->Init(UNION);
        EXPECT_EQ(away.GameObject().ActiveSelf(), shown != nullptr) << gone.count() << " s";
        if (shown) {
            EXPECT_EQ(ShownRows(away), shown) << gone.count() << " s";
            EXPECT_EQ(away.awayTitle->GetText(), "欢迎回来！");
            EXPECT_NE(away.awayText->GetText().find("每分钟的收益"), std::string::npos) << "how it was paid";
            EXPECT_TRUE(away.awayCloseButton->GameObject().ActiveSelf());
            EXPECT_FALSE(away.awayProgress->GameObject().ActiveSelf()) << "nothing is being fought";
        }
        EXPECT_TRUE(battle->BattleLogs().front().find("离线时间：") != std::string::npos);
    }
}

TEST_F(IdleEarnings, AnAbsenceIsPaidOnceEvenIfTheGameNeverQuits) {
    StoreRecord(minutes(30), 10, 0);
    earnings->Init(UNION);
    EXPECT_EQ(Player::playerGold, 300);
    // The game is killed at once and started again: the time away was already paid.
    earnings->Reset();
    earnings->Init(UNION);
    EXPECT_EQ(Player::playerGold, 300);
}

TEST_F(IdleEarnings, NoRecordOrAnUnreadableOnePaysNothing) {
    earnings->Init(UNION);
    EXPECT_EQ(Player::playerGold, 0);
    earnings->Reset();
    services.prefs.values["Time" + UNION] = "{\"avgGold\":";
    earnings->Init(UNION);
    EXPECT_EQ(Player::playerGold, 0);
    EXPECT_EQ(earnings->offlineTime, 0);
}

// The clock counts nanoseconds in 64 bits, which hold 292 years: an exit time from the clock's first
// years (1677 on) lies further from now than that, and the time away must still come out exact.
TEST_F(IdleEarnings, AnAbsenceFromAnyTimeTheClockHoldsIsPaidExactly) {
    struct Case {
        const char* exit;
        int64_t exitSeconds;  // Unix seconds of the exit, the fraction dropped toward the past
        bool fraction;
    };
    for (const auto& [exit, exitSeconds, fraction] : {
             Case{"1677-09-21T00:12:43.1452242+00:00", -9223372037, true},
             Case{"1678-01-01T00:00:00+00:00", -9214560000, false},
             Case{"1700-06-15T12:00:00+08:00", -8506065600, false},
             Case{"1735-01-01T00:00:00+00:00", -7415884800, false},
             Case{"1970-01-01T00:00:00Z", 0, false},
         }) {
        ResetGameState();
        earnings->Reset();
        services.prefs.values["Time" + UNION] =
            std::string(R"({"ExitGameTime":")") + exit + R"(","avgGold":3,"avgExp":1})";
        earnings->Init(UNION);
        // Truncated toward zero: a fraction of the exit second shortens the time away by that much.
        BigInt away = BigInt(1'800'000'000 - exitSeconds - (fraction ? 1 : 0));
        EXPECT_EQ(earnings->offlineTime, away) << exit;
        EXPECT_EQ(Player::playerGold, away / 60 * 3) << exit;
        EXPECT_EQ(Player::playerExp, away / 60) << exit;
    }
}

// A record that does not say when the game was left cannot tell how long it was away: it pays
// nothing, with one warning, rather than the time since 1970.
TEST_F(IdleEarnings, ARecordWithoutItsExitTimePaysNothingWithOneWarning) {
    services.prefs.values["Time" + UNION] = R"({"avgGold":50,"avgExp":20})";
    std::vector<std::string> lines;
    int id = Log::Subscribe([&](LogLevel level, std::string_view line) {
        lines.push_back(std::string(Log::LevelName(level)) + ": " + std::string(line));
    });
    earnings->Init(UNION);
    Log::Unsubscribe(id);
    EXPECT_EQ(Player::playerGold, 0);
    EXPECT_EQ(earnings->offlineTime, 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("warning: 离线记录无法读取(Time" + UNION + "): ExitGameTime"))
        << lines[0];
}

// An exit time written without its offset is the player's local time, as the record always meant.
TEST_F(IdleEarnings, AnExitTimeWithoutAnOffsetIsTheLocalTime) {
    services.clock.SetOffset(8 * 3600);
    // 1'800'000'000 is 2027-01-15T08:00:00Z, 16:00 in the east of China.
    services.prefs.values["Time" + UNION] =
        R"({"ExitGameTime":"2027-01-15T15:50:00","avgGold":5,"avgExp":0})";
    earnings->Init(UNION);
    EXPECT_EQ(earnings->offlineTime, 600);
    EXPECT_EQ(Player::playerGold, 50);
}

TEST_F(IdleEarnings, EachSecondWithEarningsIsOneEntryOfTheWindow) {
    earnings->Init(UNION);
    Earn(100, 1000);
    Seconds(1);
    Earn(100, 1000);
    Seconds(1);
    Seconds(1);  // nothing earned: no entry
    Earn(60, 600);
    Earn(60, 600);  // two kills in the same second
    Seconds(1);
    EXPECT_EQ(OnLineMgr::WindowText(earnings->minuteAllGoldValue), "100,100,120");
    EXPECT_EQ(OnLineMgr::WindowText(earnings->minuteAllExpValue), "1000,1000,1200");
    EXPECT_EQ(earnings->m_MinuteTxt->GetText(), "每分钟金币：320 经验：3200");
}

TEST_F(IdleEarnings, TheWindowHoldsSixtyEntriesAndLosesItsOldestEveryMinute) {
    earnings->Init(UNION);
    for (int i = 1; i <= 60; ++i) {
        Earn(i, 0);
        Seconds(1);
    }
    // The sixtieth entry made the window full, which took the first; the minute's trim took the second.
    ASSERT_EQ(earnings->minuteAllGoldValue.size(), 58u);
    EXPECT_EQ(earnings->minuteAllGoldValue.front(), 3);
    EXPECT_EQ(earnings->minuteAllGoldValue.back(), 60);
    for (int i = 61; i <= 70; ++i) {
        Earn(i, 0);
        Seconds(1);
    }
    EXPECT_EQ(earnings->minuteAllGoldValue.size(), OnLineMgr::WINDOW_SIZE - 1) << "never a full window";
    EXPECT_EQ(earnings->minuteAllGoldValue.back(), 70);
}

TEST_F(IdleEarnings, QuittingKeepsTheWindowsSumsAndTheTimeInTheStore) {
    earnings->Init(UNION);
    Earn(40, 400);
    Seconds(1);
    Earn(2, 20);
    Seconds(1);
    int savesBefore = services.prefs.saves;
    scene.Quit();
    GoldExpInfo record;
    std::string error;
    ASSERT_TRUE(GoldExpInfo::FromJson(services.prefs.values.at("Time" + UNION), record, error)) << error;
    EXPECT_EQ(record.avgGold, 42);
    EXPECT_EQ(record.avgExp, 420);
    EXPECT_EQ(record.ExitGameTime.utc, services.clock.UtcNow());
    EXPECT_GT(services.prefs.saves, savesBefore);
}

TEST_F(IdleEarnings, BeforeSignInNothingIsSampledAndAQuitWritesNoRecord) {
    Earn(100, 100);
    Seconds(2);
    EXPECT_TRUE(earnings->minuteAllGoldValue.empty());
    scene.Quit();
    EXPECT_FALSE(services.prefs.values.contains("Time")) << "no account has left the game";
}

}  // namespace
