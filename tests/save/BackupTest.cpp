/*
 * Drives sign-in, autosave, replace, export and recovery of a damaged save through the fixture's
 * services, and checks which backups end up in the preferences. The running game lives in static
 * Player members, while stored state sits in services.prefs under keys built from the account
 * name, such as u1 and Timeu1. A test usually stores an account and its save first, because Start
 * signs in and loads them, then runs frames and reads the stored texts back.
 */
#include "SaveFixture.h"

#include "idle/GoldExpInfo.h"
#include "save/GameData.h"
#include "save/GameDataJson.h"
#include "save/SaveBackups.h"
#include "save/SaveExport.h"
#include "support/CaseName.h"

namespace {

// A failed read is reported without ending the test, since EXPECT_TRUE is not fatal; the caller
// then gets whatever the record holds.
GameData Read(const std::string& document) {
    GameData data;
    std::string error;
    EXPECT_TRUE(GameDataJson::Read(document, data, error)) << error;
    return data;
}

class Backups : public SaveFixture {
protected:
    void SignIn(const std::string& save = SaveOfLevel(5)) {
        services.accounts.signedIn = Named("u1", "甲");
        services.prefs.values["u1"] = save;
        Start();
    }
    std::vector<SaveBackups::Backup> Kept() { return SaveBackups::List(services.prefs, "u1"); }
};

TEST_F(Backups, TheSaveDueForABackupKeepsItInTheSameCommit) {
    SignIn();
    Save().backupTimer = Save().backupInterval;
    int commits = services.prefs.saves;
    Save().SaveGame();
    EXPECT_EQ(services.prefs.saves, commits + 1) << "the backup is no commit of its own";
    ASSERT_EQ(Kept().size(), 1u);
    EXPECT_EQ(Kept()[0].document, services.prefs.values["u1"]);
    EXPECT_EQ(Kept()[0].time, Clock::IsoText(Clock::LocalNow()));
    EXPECT_EQ(Save().backupTimer, 0);
}

TEST_F(Backups, EveryTenMinutesOfPlayTheSaveIsKeptAgain) {
    SignIn();
    EXPECT_EQ(Save().backupInterval, 600);
    // Sixty frames make a second: 599 seconds stay just short of the 600-second interval, and 11
    // more reach 610, enough for one backup and far from a second.
    Frames(599 * 60);
    EXPECT_TRUE(Kept().empty());
    Frames(11 * 60);
    ASSERT_EQ(Kept().size(), 1u);
    EXPECT_EQ(Read(Kept()[0].document).playerLevel, Player::playerLevel);
}

TEST_F(Backups, OnlyTheNewestFiveStayAndNoneIsKeptBeforeASignIn) {
    services.accounts.signedIn.reset();
    Start();
    // With an interval of one second, 30 seconds give many chances for a backup, so an empty list
    // shows that the signed-out key gets none.
    Save().backupInterval = 1;
    Frames(30 * 60);
    EXPECT_TRUE(SaveBackups::List(services.prefs, AutoSaveSystem::DEFAULT_KEY).empty());
    services.accounts.signedIn = Named("u1", "甲");
    LoginPanel* login = scene.FindObjectOfType<LoginPanel>();
    login->StartCoroutine(login->LoginAsync());
    Frames(1);
    ASSERT_EQ(Save().GameDataName, "u1");
    Save().backupInterval = 10;
    // Eighty seconds span eight 10-second intervals, more than the limit, so older backups must
    // have been dropped.
    Frames(80 * 60);
    EXPECT_EQ(Kept().size(), SaveBackups::MAX_KEPT);
}

TEST_F(Backups, ReplacingKeepsTheGameBeingPlayedThenSigningInAgainLoadsTheNewSaveAsASignInDoes) {
    SignIn();
    Player::playerGold = 999;  // earned since the last autosave
    SaveExport incoming;
    incoming.saveDocument = SaveOfLevel(42, 10);
    GoldExpInfo away;
    // One hour at 5 gold a minute is worth 300; with the 10 gold in the incoming save the player
    // ends at 310.
    away.ExitGameTime = {Clock::UtcNow() - std::chrono::hours(1), 0};
    away.avgGold = 5;
    incoming.exitRecord = away.ToJson();
    int commits = services.prefs.saves;
    ASSERT_TRUE(Save().Replace(incoming));
    EXPECT_EQ(services.prefs.saves, commits + 1);
    EXPECT_EQ(services.prefs.values["u1"], incoming.saveDocument);
    EXPECT_EQ(services.prefs.values["Timeu1"], *incoming.exitRecord);
    ASSERT_EQ(Kept().size(), 1u);
    // The 999 gold was set in memory after loading, so the backup must come from the running game
    // and not from the text stored before.
    EXPECT_EQ(Read(Kept()[0].document).playerGold, 999);

    scene.FindObject("LoginPanel")->GetComponent<LoginPanel>()->SignInAgain();
    Frames(2);
    EXPECT_TRUE(Shown("game"));
    EXPECT_EQ(Save().GameDataName, "u1");
    EXPECT_EQ(Player::playerLevel, 42);
    EXPECT_EQ(Player::playerGold, 10 + 60 * 5) << "the hour away in the new exit record is paid";
    EXPECT_EQ(Read(services.prefs.values["u1"]).playerLevel, 42) << "and the autosave goes on with it";
}

TEST_F(Backups, NobodySignedInHasNothingToExportOrReplace) {
    services.accounts.signedIn.reset();
    Start();
    EXPECT_FALSE(Save().ExportNow());
    EXPECT_FALSE(Save().Replace(SaveExport()));
    EXPECT_FALSE(services.prefs.values.contains(""));
}

TEST_F(Backups, AnExportHoldsTheGameAsItIsThisMoment) {
    SignIn();
    Player::playerGold = 4321;
    std::optional<SaveExport> out = Save().ExportNow();
    ASSERT_TRUE(out);
    EXPECT_EQ(Read(out->saveDocument).playerGold, 4321);
    EXPECT_EQ(out->exitRecord, services.prefs.values["Timeu1"]);
    EXPECT_EQ(out->exportedAt, Clock::IsoText(Clock::LocalNow()));
}

struct Offer {
    const char* what;
    bool yes;
    bool readableBackup;
    int level;  // where the player is after the answer
};

class UnreadableSave : public Backups, public testing::WithParamInterface<Offer> {};

TEST_P(UnreadableSave, OffersTheNewestReadableBackup) {
    SaveBackups::Add(services.prefs, "u1", {"2026-12-29T08:00:00+08:00", SaveOfLevel(7)});
    if (!GetParam().readableBackup) {
        // Drops the readable backup, leaving the damaged one added next as the sole entry.
        services.prefs.values["u1.backups"] = "[]";
    }
    // Newer than the level 7 backup but cut off mid-object, so the offer has to pass over it and
    // name the one from the 29th.
    SaveBackups::Add(services.prefs, "u1", {"2026-12-30T08:00:00+08:00", "{\"playerLevel\":"});
    services.dialogs.confirmYes = GetParam().yes;
    SignIn("{\"playerLevel\":5,");
    Frames(2);
    if (GetParam().readableBackup) {
        ASSERT_EQ(services.dialogs.questions.size(), 1u);
        EXPECT_EQ(services.dialogs.questions[0], "存档无法读取。是否恢复 2026-12-29 08:00:00 的备份？");
    } else {
        EXPECT_TRUE(services.dialogs.questions.empty());
    }
    // Declining, or having nothing readable to offer, leaves the player at level 1; restoring
    // gives the backup's level 7.
    EXPECT_EQ(Player::playerLevel, GetParam().level);
    EXPECT_EQ(Save().GameDataName, "u1");
    EXPECT_TRUE(services.prefs.values.contains("u1.unreadable.1800000000")) << "the damaged save stays kept";
}

INSTANTIATE_TEST_SUITE_P(Backups, UnreadableSave,
                         testing::Values(Offer{"restored", true, true, 7}, Offer{"declined", false, true, 1},
                                         Offer{"no readable backup", true, false, 1}),
                         NameFromWhat());

}  // namespace
