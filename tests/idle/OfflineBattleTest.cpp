// 离线战斗 on the game scene as a sign-in finds it: the time away left to be fought (a week at most)
// with nothing paid or kept meanwhile, the fight's figures on the welcome back, and its end, which pays
// only what lies beyond the week and keeps the game at once.
#include "save/SaveFixture.h"

#include "core/FastForward.h"
#include "core/ProgressBar.h"
#include "core/Text.h"
#include "equipment/Equipment.h"
#include "screens/AwayPanel.h"

namespace {

using namespace std::chrono;

constexpr const char* ID = "u1";
constexpr long long DAY = 86400;
constexpr long long WEEK = 7 * DAY;

// A new player's save with 离线战斗 on.
std::string FightingSave() {
    GameData data;
    std::string error;
    GameDataJson::Read(SaveOfLevel(1), data, error);
    data.offlineBattle = true;
    return GameDataJson::Write(data);
}

class OfflineBattle : public SaveFixture {
protected:
    // Signs in after `gone` with that save and the exit record's rates of 50 gold and 20 experience.
    void SignInAfter(seconds gone, const std::string& save = FightingSave()) {
        // Signed out of whatever the case before played, as a player would be.
        if (earnings) {
            Save().StartOver();
        }
        GoldExpInfo record;
        record.ExitGameTime = {services.clock.UtcNow() - gone, 8 * 3600};
        record.avgGold = 50;
        record.avgExp = 20;
        services.prefs.values[ID] = save;
        services.prefs.values[std::string("Time") + ID] = record.ToJson();
        storedBefore = services.prefs.values;
        services.accounts.signedIn = Named(ID, "甲");
        scene.LoadSceneNow(GAME_SCENE);
        earnings = scene.FindObjectOfType<OnLineMgr>();
        away = earnings->awayPanel;
    }
    // Plays up to `most` of the frames the fight has left, as a runner does between the game's own.
    void Fight(uint64_t most = UINT64_MAX) {
        const AwayBattle* fight = earnings->FightingAway();
        ASSERT_NE(fight, nullptr);
        uint64_t frames = FastForward::Play(scene, std::min(most, fight->FramesLeft()),
                                            static_cast<float>(Scene::FRAME_SECONDS));
        earnings->AwayFramesPlayed(frames);
        earnings->ShowAwayProgress();
    }
    // The rows the welcome back shows, "label value" each.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (size_t i = 0; i < away->awayLabels.size(); ++i) {
            if (away->awayLabels[i]->GameObject().ActiveSelf()) {
                rows.push_back(away->awayLabels[i]->GetText() + " " + away->awayValues[i]->GetText());
            }
        }
        return rows;
    }
    bool ShownOnPanel(const Component* widget) const { return widget->GameObject().ActiveSelf(); }

    OnLineMgr* earnings = nullptr;
    AwayPanel* away = nullptr;
    std::map<std::string, std::string> storedBefore;
};

// What the sign-in leaves to be fought: the whole time away up to a week, in frames of the game's
// own 60 a second; nothing is paid and nothing written, and the welcome back shows the bar at its
// start unless the time away is too short to be told of.
TEST_F(OfflineBattle, TheSignInLeavesTheTimeAwayUpToAWeekToBeFoughtAndPaysAndKeepsNothing) {
    struct Case {
        long long away;
        long long fought;
        const char* caption;  // nothing: no welcome back
    };
    for (auto [gone, fought, caption] : {
             Case{10 * 60 + 59, 10 * 60 + 59, "离线战斗中 0秒 / 10分钟59秒"},
             Case{59, 59, nullptr},
             Case{WEEK, WEEK, "离线战斗中 0秒 / 7天"},
             Case{9 * DAY + 5, WEEK, "离线战斗中 0秒 / 7天"},
         }) {
        SCOPED_TRACE(gone);
        SignInAfter(seconds(gone));
        ASSERT_TRUE(OnLineMgr::offlineBattle) << "the save turns it on";
        const AwayBattle* fight = earnings->FightingAway();
        ASSERT_NE(fight, nullptr);
        EXPECT_EQ(fight->FramesLeft(), static_cast<uint64_t>(fought) * 60);
        EXPECT_EQ(fight->From(), services.clock.UtcNow() - seconds(gone));
        EXPECT_EQ(Player::playerGold, 0);
        EXPECT_EQ(Player::playerExp, 0);
        EXPECT_EQ(services.prefs.values, storedBefore) << "nothing is written while the time away waits";
        EXPECT_EQ(services.prefs.saves, 0);
        EXPECT_EQ(earnings->offlineTime, gone);
        EXPECT_EQ(ShownOnPanel(away), caption != nullptr);
        if (caption) {
            EXPECT_EQ(away->awayProgressText->GetText(), caption);
            EXPECT_EQ(away->awayProgress->Value(), 0.0f);
            EXPECT_TRUE(ShownOnPanel(away->awayProgress));
            EXPECT_FALSE(ShownOnPanel(away->awayCloseButton)) << "no closing a fight half fought";
        }
        for (const std::string& line : BattleSystem::instance->BattleLogs()) {
            EXPECT_EQ(line.find("离线时间："), std::string::npos) << "no payout of the rules: " << line;
        }
    }
}

// The end pays the time beyond the week at the exit record's rates, as the rules pay any time away
// (no level is worked out of it), says so under the rows and in one gold line of the battle log, and
// leaves a new exit record waiting for the save that follows.
TEST_F(OfflineBattle, TheEndPaysOnlyWhatLiesBeyondAWeekAtTheRecordsRates) {
    struct Case {
        long long away;
        long long minutesPaid;  // -1: nothing lies beyond the week
    };
    for (auto [gone, minutesPaid] : {
             Case{30 * 60, -1},
             Case{WEEK, -1},
             Case{WEEK + 59, 0},
             Case{9 * DAY + 30, 2 * 24 * 60},
         }) {
        SCOPED_TRACE(gone);
        SignInAfter(seconds(gone));
        // Only what the end pays counts here, not what the fight brings.
        earnings->AwayFramesPlayed(earnings->FightingAway()->FramesLeft());
        BigInt goldBefore = Player::playerGold, expBefore = Player::playerExp, level = Player::playerLevel;
        earnings->EndAwayBattle();
        EXPECT_EQ(earnings->FightingAway(), nullptr);
        long long paid = std::max(minutesPaid, 0LL);
        EXPECT_EQ(Player::playerGold - goldBefore, paid * 50);
        EXPECT_EQ(Player::playerExp - expBefore, paid * 20);
        EXPECT_EQ(Player::playerLevel, level);
        EXPECT_EQ(away->awayText->GetText().starts_with("离开超过7天：战斗了7天，其余 "), minutesPaid >= 0)
            << away->awayText->GetText();
        const std::string& line = BattleSystem::instance->BattleLogs().front();
        EXPECT_TRUE(line.starts_with("<color=gold>离线战斗：离开")) << line;
        EXPECT_EQ(line.find("；超过7天的 " + std::to_string(paid) + "分钟按每分钟收益结算，其中 " +
                            std::to_string(paid * 50) + " 金币和 " + std::to_string(paid * 20) + " 经验") !=
                      std::string::npos,
                  minutesPaid >= 0)
            << line;
        GoldExpInfo record;
        std::string error;
        ASSERT_TRUE(GoldExpInfo::FromJson(services.prefs.values[std::string("Time") + ID], record, error));
        EXPECT_EQ(record.ExitGameTime.utc, services.clock.UtcNow()) << "the time away is settled";
    }
}

// The rows tell what the fight brought as it goes and in the end: the kills and deaths the battle
// told of, what the player's level, gold, experience and stones grew by, the drops kept and broken
// down. Nothing is kept before the end, however many autosaves come due meanwhile; the save after it
// holds everything in one commit.
TEST_F(OfflineBattle, TheWelcomeBackTellsWhatTheFightBroughtAndTheGameIsKeptOnceAtTheEnd) {
    SignInAfter(minutes(20));
    long long kills = 0, deaths = 0;
    BattleSystem::instance->monsterDefeated.AddListener([&] { ++kills; });
    BattleSystem::instance->playerDefeated.AddListener([&] { ++deaths; });
    Fight(10 * 60 * 60);
    EXPECT_EQ(away->awayProgressText->GetText(), "离线战斗中 10分钟 / 20分钟");
    EXPECT_FLOAT_EQ(away->awayProgress->Value(), 0.5f);
    EXPECT_EQ(services.prefs.saves, 0) << "autosaves came due and kept nothing";
    EXPECT_EQ(services.prefs.values, storedBefore);
    Fight();
    ASSERT_EQ(earnings->FightingAway()->FramesLeft(), 0u);
    BigInt bag = static_cast<long long>(Player::inventory.size());
    earnings->EndAwayBattle();
    Save().SaveGame();
    ASSERT_GT(kills, 0) << "the fight is played";
    std::vector<std::string> rows = Rows();
    std::vector<std::string> expected = {
        "离开时间 20分钟",
        Format("击杀 {0} 只", kills),
        Format("升级 {0} 级", Player::playerLevel - 1),
        "金币 " + AwayBattle::GainText(Player::playerGold),
        "经验 " + AwayBattle::GainText(BattleSystem::instance->MonsterTotalExp),
        "升星石 " + AwayBattle::GainText(Player::palayerstar),
        Format("保留装备 {0} 件", bag),
        "分解装备 0 件（筛选 0，背包已满 0）",
        Format("死亡 {0} 次", deaths),
    };
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(away->awayText->GetText(), "离开的这段时间已按真实战斗结算。");
    EXPECT_TRUE(ShownOnPanel(away->awayCloseButton));
    EXPECT_FALSE(ShownOnPanel(away->awayProgress));
    EXPECT_EQ(services.prefs.saves, 1);
    GameData saved;
    std::string error;
    ASSERT_TRUE(GameDataJson::Read(services.prefs.values[ID], saved, error)) << error;
    EXPECT_EQ(saved.playerGold, Player::playerGold);
    EXPECT_EQ(saved.playerLevel, Player::playerLevel);
    EXPECT_TRUE(saved.offlineBattle);
    EXPECT_NE(services.prefs.values[std::string("Time") + ID], storedBefore[std::string("Time") + ID]);
}

// With a filter on, what it takes of the bag as it was counts among the items broken down, and
// only the finds still in the bag at the end count as kept.
TEST_F(OfflineBattle, WhatTheFiltersTakeOfTheBagAsItWasIsBrokenDownAndOnlyFindsAreKept) {
    GameData data;
    std::string error;
    ASSERT_TRUE(GameDataJson::Read(FightingSave(), data, error)) << error;
    data.filters.autoDisassembleCommon = true;
    for (int i = 0; i < 5; ++i) {
        data.inventory.push_back(std::make_shared<Equipment>());
    }
    SignInAfter(minutes(30), GameDataJson::Write(data));
    std::vector<EquipmentPtr> before = Player::inventory;
    long long intoTheBag = 0, fullBag = 0;
    BattleSystem::instance->itemFound.AddListener([&](bool intoBag) { ++(intoBag ? intoTheBag : fullBag); });
    Fight();
    earnings->EndAwayBattle();
    long long kept =
        std::count_if(Player::inventory.begin(), Player::inventory.end(), [&](const EquipmentPtr& item) {
            return std::find(before.begin(), before.end(), item) == before.end();
        });
    long long filtered = 5 + intoTheBag - static_cast<long long>(Player::inventory.size());
    ASSERT_GT(filtered, 5) << "the old items and some finds went to the filter";
    std::vector<std::string> rows = Rows();
    EXPECT_EQ(rows[6], Format("保留装备 {0} 件", kept));
    EXPECT_EQ(rows[7],
              Format("分解装备 {0} 件（筛选 {1}，背包已满 {2}）", filtered + fullBag, filtered, fullBag));
}

// A game that quits (or is stopped) halfway through the fight keeps nothing of it: the next start
// fights the same time away again from the same save. Nor can an import replace the save meanwhile,
// keeping half a fight as the backup of the game being played.
TEST_F(OfflineBattle, QuittingHalfwayThroughTheFightKeepsNothing) {
    SignInAfter(hours(3));
    Fight(30 * 60);
    EXPECT_FALSE(Save().Replace(SaveExport{}));
    scene.Quit();
    EXPECT_EQ(services.prefs.values, storedBefore);
    EXPECT_EQ(services.prefs.saves, 0);
}

// With 离线战斗 off the sign-in pays by the rules and leaves nothing to be fought.
TEST_F(OfflineBattle, OffTheTimeAwayIsPaidByTheRules) {
    SignInAfter(minutes(10), SaveOfLevel(1));
    EXPECT_FALSE(OnLineMgr::offlineBattle);
    EXPECT_EQ(earnings->FightingAway(), nullptr);
    EXPECT_EQ(Player::playerGold, 500);
    EXPECT_EQ(services.prefs.saves, 1) << "the payout is kept at once";
}

}  // namespace
