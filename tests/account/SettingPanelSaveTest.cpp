/*
 * Tests export, import and backups from the settings tab, with fake dialogs standing for the file
 * picker and the yes or no question. Each test starts with account u1 at level 5 and the settings
 * tab open. An accepted import or restore first stores the running game as a backup, then replaces
 * the save and builds the scene again, so the tests look objects up anew and read the outcome from
 * the status line.
 */
#include "../save/SaveFixture.h"

#include "core/Text.h"
#include "save/GameData.h"
#include "save/GameDataJson.h"
#include "save/SaveBackups.h"
#include "save/SaveExport.h"
#include "support/CaseName.h"

namespace {

// Makes a valid export file for the import tests, with the checksum added by ToFile. The save
// holds a level but no gold that a test has set.
std::string ExportOfLevel(int level) {
    SaveExport contents;
    contents.exportedAt = "2026-12-01T10:00:00+08:00";
    contents.saveDocument = SaveOfLevel(level);
    return contents.ToFile();
}

class SaveFiles : public SaveFixture {
protected:
    void SetUp() override {
        services.accounts.signedIn = Named("u1", "甲");
        // The save is stored under the account's union id, and before Start, because it is loaded
        // as the game starts.
        services.prefs.values["u1"] = SaveOfLevel(5);
        Start();
        Click("buttons[4]");
        Frames(1);
    }
    // Finds the label on every call: an import or restore rebuilds the scene, and a kept pointer
    // would refer to the old one.
    std::string Status() { return scene.FindObject("uiText_SaveStatus")->GetComponent<Text>()->GetText(); }
};

TEST_F(SaveFiles, TheScreenNamesTheAccountPlaying) {
    EXPECT_EQ(scene.FindObject("accountNameText")->GetComponent<Text>()->GetText(), "当前账号：甲");
}

TEST_F(SaveFiles, ExportWritesTheGameOfThisMomentToThePickedFile) {
    // Set in memory alone. The export must save first, which is why the file and the stored save
    // are equal below and both hold 321.
    Player::playerGold = 321;
    Click("Btn_ExportSave");
    Frames(1);
    ASSERT_TRUE(services.dialogs.written);
    SaveExport read;
    std::string error;
    ASSERT_TRUE(SaveExport::FromFile(*services.dialogs.written, read, error)) << error;
    EXPECT_EQ(read.saveDocument, services.prefs.values["u1"]);
    EXPECT_NE(read.saveDocument.find("\"playerGold\":321"), std::string::npos);
    // The exit record is stored beside the save, under Time followed by the account id, and
    // travels with it in the file.
    EXPECT_EQ(read.exitRecord, services.prefs.values["Timeu1"]);
    EXPECT_EQ(services.dialogs.offeredName, "idle-rpg-save-20270115-080000.json");
    EXPECT_EQ(Status(), "存档已导出到 /home/player/save.json");
}

TEST_F(SaveFiles, AFileThatCannotBeWrittenSaysSoAndACancelSaysNothing) {
    services.dialogs.fileError = "Permission denied";
    Click("Btn_ExportSave");
    Frames(1);
    EXPECT_EQ(Status(), "导出失败：Permission denied");
    // An empty path is how the fake dialog reports a cancel.
    services.dialogs.pickedPath.reset();
    Click("Btn_ImportSave");
    Frames(1);
    EXPECT_EQ(Status(), "导出失败：Permission denied") << "a cancel leaves the line as it was";
}

struct BadFile {
    const char* what;
    std::string contents;
    const char* status;
};

class RefusedImport : public SaveFiles, public testing::WithParamInterface<BadFile> {};

TEST_P(RefusedImport, SaysWhyAndChangesNothing) {
    // A copy, since the fake's map is live and would otherwise be compared with itself.
    std::map<std::string, std::string> before = services.prefs.values;
    services.dialogs.fileContents = GetParam().contents;
    Click("Btn_ImportSave");
    Frames(2);
    EXPECT_EQ(Status(), GetParam().status);
    EXPECT_EQ(Player::playerLevel, 5);
    EXPECT_EQ(services.prefs.values.at("u1"), before.at("u1"));
    // The backup is made once a file has been accepted, so a refused one must not leave an entry
    // behind.
    EXPECT_FALSE(services.prefs.values.contains("u1.backups"));
}

std::string OneByteChanged(std::string file) {
    // Flips the lowest bit of one byte just behind the key. The length stays the same, so the
    // checksum is what gives the change away. The file is passed by value, which leaves the
    // caller's text intact.
    file[file.find("playerLevel") + 13] ^= 1;
    return file;
}

// The what text of each row becomes part of the test name, so it has to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(SaveFiles, RefusedImport,
                         testing::Values(BadFile{"damaged", OneByteChanged(ExportOfLevel(9)),
                                                 "导入失败：存档文件已损坏（校验和不符）"},
                                         BadFile{"foreign", "<html></html>",
                                                 "导入失败：这不是本游戏导出的存档文件"}),
                         NameFromWhat());

TEST_F(SaveFiles, AnAcceptedImportKeepsTheGameAsABackupAndLoadsTheFile) {
    Player::playerGold = 77;
    services.dialogs.fileContents = ExportOfLevel(9);
    Click("Btn_ImportSave");
    Frames(2);
    EXPECT_TRUE(Shown("game"));
    EXPECT_EQ(Player::playerLevel, 9);
    // The 77 gold belonged to the replaced game; after the import it is found in the backup alone,
    // so nothing is merged.
    EXPECT_EQ(Player::playerGold, 0);
    std::vector<SaveBackups::Backup> kept = SaveBackups::List(services.prefs, "u1");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(kept[0].document.find("\"playerGold\":77"), std::string::npos);
    EXPECT_TRUE(Logged("info: 已导入存档 /home/player/save.json（导出于 2026-12-01 10:00:00）"));
    // The game built again opens on the settings tab, which says what happened, once.
    EXPECT_TRUE(Shown("SettingPanel"));
    // The export time is shown without its T and offset: 2026-12-01T10:00:00+08:00 becomes
    // 2026-12-01 10:00:00.
    EXPECT_EQ(Status(), "已导入存档 /home/player/save.json（导出于 2026-12-01 10:00:00）");
    // Emptied once shown, so the next build of the screen does not repeat it.
    EXPECT_EQ(Save().replacedNotice, "");
}

TEST_F(SaveFiles, TheBackupsAreListedNewestFirstAndOneIsRestoredOnlyAfterAYes) {
    EXPECT_TRUE(Shown("uiText_NoBackups"));
    EXPECT_FALSE(Shown("backupRows[0]"));
    SaveBackups::Add(services.prefs, "u1", {"2026-12-29T08:00:00+08:00", SaveOfLevel(3)});
    SaveBackups::Add(services.prefs, "u1", {"2026-12-30T08:00:00+08:00", SaveOfLevel(4)});
    // The backups were added directly to the stored preferences, so the counter is raised by hand
    // to make the open screen list them on the next frame.
    ++Save().backupsKept;
    Frames(1);
    EXPECT_FALSE(Shown("uiText_NoBackups"));
    EXPECT_EQ(scene.FindObject("backupTimes[0]")->GetComponent<Text>()->GetText(), "2026-12-30 08:00:00");
    EXPECT_EQ(scene.FindObject("backupTimes[1]")->GetComponent<Text>()->GetText(), "2026-12-29 08:00:00");
    EXPECT_FALSE(Shown("backupRows[2]"));

    // Row 1 is the older backup, from 2026-12-29 with level 3, because the newest is listed first.
    Click("Btn_RestoreBackup[1]");
    Frames(2);
    ASSERT_EQ(services.dialogs.questions.size(), 1u);
    EXPECT_EQ(services.dialogs.questions[0],
              "恢复 2026-12-29 08:00:00 的备份？当前的进度会先另存为一份备份。");
    EXPECT_EQ(Player::playerLevel, 5) << "no: nothing changes";

    services.dialogs.confirmYes = true;
    Click("Btn_RestoreBackup[1]");
    Frames(2);
    EXPECT_EQ(Player::playerLevel, 3);
    EXPECT_TRUE(Shown("SettingPanel"));
    EXPECT_EQ(Status(), "已恢复 2026-12-29 08:00:00 的备份");
    std::vector<SaveBackups::Backup> kept = SaveBackups::List(services.prefs, "u1");
    // Two added backups and the game of level 5 that was just replaced. The restored backup stays
    // in the list, so a restore can itself be undone.
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_NE(kept[0].document.find("\"playerLevel\":5"), std::string::npos) << "the game before it is kept";
    Click("buttons[4]");
    Frames(1);
    EXPECT_TRUE(Shown("backupRows[2]")) << "the list of the new screen shows it";
}

TEST_F(SaveFiles, WithoutDialogsTheButtonsSaySoAndWriteNothing) {
    // The record may come without dialogs; the buttons must then report it in the status line.
    services.record.dialogs = nullptr;
    Click("Btn_ImportSave");
    Frames(1);
    EXPECT_EQ(Status(), "无法选择文件");
    Click("Btn_ExportSave");
    Frames(1);
    EXPECT_EQ(Status(), "无法选择文件");
}

}  // namespace
