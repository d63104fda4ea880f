// The real game killed with SIGKILL while it fights a week of time away at sign-in (离线战斗): the
// store holds what it held before, byte for byte, and the next start fights the same time away again
// from the same save, to its end.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "hardening/GameProcess.h"
#include "hardening/SaveProgress.h"
#include "hardening/StoreView.h"
#include "idle/GoldExpInfo.h"
#include "platform/LocalAccounts.h"
#include "platform/SqlitePrefs.h"
#include "platform/SystemClock.h"
#include "platform/TempFolder.h"
#include "save/GameData.h"
#include "save/GameDataJson.h"

namespace {

constexpr int KILLS = 5;
constexpr const char* ACCOUNT = "玩家";
constexpr auto RUN_LIMIT = std::chrono::seconds(120);

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class OfflineBattleKill : public ::testing::Test {
protected:
    // A new player with 离线战斗 on who left a week ago.
    void SetUp() override {
        std::string error;
        std::unique_ptr<SqlitePrefs> store = SqlitePrefs::Open(storePath, error);
        ASSERT_TRUE(store) << error;
        std::optional<Account> account = LocalAccounts(*store, nullptr).SignInAs(ACCOUNT, error);
        ASSERT_TRUE(account) << error;
        unionId = account->unionId;
        GameData data;
        data.playerLevel = 1;
        data.playerMaxExp = 1000;
        data.monsterType = "Normal";
        data.monsterRank = "Minion";
        data.offlineBattle = true;
        store->SetString(unionId, GameDataJson::Write(data));
        GoldExpInfo left;
        TimePoint week = std::chrono::system_clock::now() - std::chrono::days(7);
        left.ExitGameTime = {week, SystemClock().UtcOffsetSeconds(week)};
        left.avgGold = 10;
        store->SetString("Time" + unionId, left.ToJson());
        ASSERT_TRUE(store->Save());
    }

    // What the store holds of the account: its save, its exit record and its backups.
    std::vector<std::optional<std::string>> Stored() const {
        StoreView store(storePath);
        return {store.Read(unionId), store.Read("Time" + unionId), store.Read(unionId + ".backups")};
    }

    // A headless run that plays a second once the time away is fought.
    std::unique_ptr<GameProcess> Start() const {
        return std::make_unique<GameProcess>(
            IDLE_RPG_PROGRAM,
            std::vector<std::string>{"--headless", "--fast", "--seconds", "1", "--account", ACCOUNT,
                                     "--data-dir", data},
            folder / "play.out", folder / "play.err");
    }

    // Waits until the run says it has begun to fight the time away.
    void AwaitTheFight(GameProcess& game) const {
        auto giveUp = std::chrono::steady_clock::now() + RUN_LIMIT;
        while (game.Running() && std::chrono::steady_clock::now() < giveUp &&
               ReadFile(folder / "play.err").find("fighting the time away first") == std::string::npos) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    TempFolder folder;
    std::string data = folder.Path().string();
    std::string storePath = folder / "prefs.sqlite3";
    std::string unionId;
    unsigned seed = std::random_device{}();
    std::mt19937 random{seed};
};

TEST_F(OfflineBattleKill, AGameKilledWhileItFightsTheTimeAwayKeepsNothingAndFightsItAgain) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::vector<std::optional<std::string>> before = Stored();
    int midFight = 0;
    for (int round = 0; round < KILLS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::unique_ptr<GameProcess> game = Start();
        AwaitTheFight(*game);
        ASSERT_TRUE(game->Running()) << ReadFile(folder / "play.err");
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution(0, 300)(random)));
        game->Signal(SIGKILL);
        int status = game->Wait(RUN_LIMIT);
        if (status != 128 + SIGKILL) {
            // A fast build may be through a week before the kill.
            ASSERT_EQ(status, 0) << ReadFile(folder / "play.err");
            break;
        }
        ASSERT_EQ(Stored(), before) << "a kill in the middle of the fight keeps nothing of it";
        ++midFight;
    }
    EXPECT_GT(midFight, 0) << "the kills came while the game fought";

    std::unique_ptr<GameProcess> game = Start();
    ASSERT_EQ(game->Wait(RUN_LIMIT), 0) << ReadFile(folder / "play.err");
    EXPECT_NE(ReadFile(folder / "play.out").find("离线战斗：离开7天"), std::string::npos)
        << "the next start fights the same week again";
    std::vector<std::optional<std::string>> after = Stored();
    ASSERT_TRUE(after[0] && after[1]);
    std::string error;
    std::optional<SaveProgress> progress = SaveProgress::Of(*after[0], error);
    ASSERT_TRUE(progress) << error;
    EXPECT_GT(progress->level, 50) << "a week of play was kept";
    GoldExpInfo record;
    ASSERT_TRUE(GoldExpInfo::FromJson(*after[1], record, error)) << error;
    EXPECT_LT(std::chrono::system_clock::now() - record.ExitGameTime.utc, std::chrono::minutes(5))
        << "the time away is settled";
}

}  // namespace
