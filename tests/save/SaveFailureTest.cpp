// A store that stops taking saves, or cannot be read at sign-in: the player sees it on the battle
// screen until a save goes through again, and the account's save is never replaced by a new start.
#include "SaveFixture.h"

#include "core/Text.h"
#include "save/GameData.h"
#include "save/GameDataJson.h"
#include "save/SaveBackups.h"

namespace {

class SaveFailure : public SaveFixture {
protected:
    void SignIn() {
        services.accounts.signedIn = Named("u1", "甲");
        Start();
        Save().saveFailureChanged.AddListener([this](const std::string& why) { heard.push_back(why); });
    }
    // The battle screen's line, or nothing while it is hidden.
    std::optional<std::string> Line() {
        SceneObject* line = scene.FindObject("uiText_SaveFailure");
        EXPECT_NE(line, nullptr);
        if (!line || !line->ActiveInHierarchy()) {
            return std::nullopt;
        }
        return line->GetComponent<Text>()->GetText();
    }
    void NextAutosave() { Frames(static_cast<int>(Save().saveInterval * 60) + 1); }
    void SignOutAndIn() {
        scene.FindObject("LoginPanel")->GetComponent<LoginPanel>()->Logout();
        Frames(2);
        services.accounts.signedIn = Named("u1", "甲");
        LoginPanel* login = scene.FindObjectOfType<LoginPanel>();
        login->StartCoroutine(login->LoginAsync());
        Frames(2);
    }

    std::vector<std::string> heard;
};

TEST_F(SaveFailure, AFailingSaveShowsWhyUntilASaveGoesThrough) {
    SignIn();
    EXPECT_EQ(Line(), std::nullopt);
    services.prefs.failSaves = true;
    NextAutosave();
    EXPECT_EQ(Line(), "存档失败：磁盘已满");
    services.prefs.failure = "存档文件被其他程序占用";
    NextAutosave();
    EXPECT_EQ(Line(), "存档失败：存档文件被其他程序占用");
    NextAutosave();
    services.prefs.failSaves = false;
    NextAutosave();
    EXPECT_EQ(Line(), std::nullopt);
    EXPECT_EQ(heard, (std::vector<std::string>{"磁盘已满", "存档文件被其他程序占用", ""}))
        << "told of each change, not of each save";
}

// Signing out builds the scene again; the line of the new battle screen still says so.
TEST_F(SaveFailure, TheLineStaysAcrossASignOut) {
    SignIn();
    services.prefs.failSaves = true;
    SignOutAndIn();
    ASSERT_TRUE(Shown("game"));
    EXPECT_EQ(Line(), "存档失败：磁盘已满");
}

// The store answers neither that the save is there nor that it is not: the game must not take the
// account for a new one, whose autosaves would write over the save once the store works again.
TEST_F(SaveFailure, AStoreThatCannotBeReadAtSignInIsNeverWrittenOver) {
    std::string stored = SaveOfLevel(30);
    services.prefs.values["u1"] = stored;
    services.prefs.failReads = true;
    services.prefs.failure = "存档文件已损坏";
    SignIn();
    EXPECT_TRUE(Logged("error: 存档无法读取(u1): 存档文件已损坏，原存档保持不变，本次游戏不会保存"));
    EXPECT_FALSE(Logged("info: 没有找到存档数据"));
    EXPECT_EQ(Line(), "存档失败：存档无法读取（存档文件已损坏），本次游戏不会保存");
    services.prefs.failReads = false;
    NextAutosave();
    NextAutosave();
    EXPECT_EQ(services.prefs.values["u1"], stored);
    EXPECT_FALSE(services.prefs.values.contains("u1.unreadable.1800000000")) << "nothing read, nothing kept";
    EXPECT_EQ(Line(), "存档失败：存档无法读取（存档文件已损坏），本次游戏不会保存");

    // The next sign-in reads the store afresh.
    SignOutAndIn();
    EXPECT_EQ(Player::playerLevel, 30);
}

// A save is kept in one commit with its backups, so a backup without its save means the store lost
// the save: the backup is offered, as for a save that cannot be read.
TEST_F(SaveFailure, ASaveTheStoreLostIsOfferedFromItsBackup) {
    SaveBackups::Add(services.prefs, "u1", {"2026-12-29T08:00:00+08:00", SaveOfLevel(7)});
    services.dialogs.confirmYes = true;
    SignIn();
    Frames(2);
    ASSERT_EQ(services.dialogs.questions.size(), 1u);
    EXPECT_EQ(services.dialogs.questions[0], "存档无法读取。是否恢复 2026-12-29 08:00:00 的备份？");
    EXPECT_EQ(Player::playerLevel, 7);
}

}  // namespace
