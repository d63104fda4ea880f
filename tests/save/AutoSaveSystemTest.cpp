/*
 * Drives saving and loading through whole sessions: signing in, playing frames, signing out,
 * switching accounts and quitting. The fixture supplies the scene, fake accounts and preferences
 * and a captured log; a save is JSON text in the preferences under the account's id, with the exit
 * record under "Time" plus that id. Loading restores the player at once, but the monster needs a
 * running battle and is held in cachedGameData until there is one. The save object outlives a
 * scene reload while battle and screens are rebuilt, so several tests check that it follows the
 * new ones.
 */
#include "SaveFixture.h"

#include "core/Text.h"
#include "core/Toggle.h"
#include "equipment/Equipment.h"
#include "monster/Monster.h"
#include "save/GameData.h"
#include "save/GameDataJson.h"
#include "screens/EquipmentUI.h"

namespace {

// A stored save of a player some way into the game.
std::string StoredSave(const std::string& rank = "Emperor") {
    // Differs from a new game in the fields the tests compare, so a value that was not restored
    // shows up. The rank is a parameter so that a test can store one that does not parse.
    GameData data;
    data.playerLevel = 5;
    data.playerExp = 20;
    data.playerMaxExp = 5000;
    data.playerGold = 777;
    data.palayerstar = 4;
    data.strength = 3;
    data.availableStatPoints = 1;
    data.monsterLevel = 90;
    data.monsterType = "Wind";
    data.monsterRank = rank;
    // 12.5 has an exact binary form, so it survives the way through JSON text and can be compared
    // with equality.
    data.zbxs = 12.5f;
    data.attackSpeedMultiplierMax = 3;
    data.attackSpeedMultiplier = 2;
    data.filters.autoDisassembleRare = true;
    auto helmet = std::make_shared<Equipment>();
    helmet->type = EquipmentType::Helmet;
    helmet->attack = 10;
    helmet->level = 3;
    data.equippedItems[EquipmentType::Helmet] = helmet;
    data.inventory.push_back(std::make_shared<Equipment>());
    return GameDataJson::Write(data);
}

// Loads the scene without running a frame, which keeps two moments apart: after the sign-in
// nothing is stored yet, and the next frame writes the first save.
TEST_F(SaveFixture, AFirstSignInFindsNoSaveAndTheFirstAutosaveFollowsOneFrameLater) {
    services.accounts.signedIn = Named("u1", "甲");
    scene.LoadSceneNow(GAME_SCENE);
    EXPECT_TRUE(Shown("game"));
    EXPECT_FALSE(Shown("LoginPanel"));
    EXPECT_TRUE(Logged("info: 没有找到存档数据"));
    EXPECT_EQ(Save().GameDataName, "u1");
    EXPECT_FALSE(services.prefs.values.contains("u1"));
    Frames(1);
    ASSERT_TRUE(services.prefs.values.contains("u1"));
    EXPECT_TRUE(Logged("info: 游戏已自动保存"));
    EXPECT_TRUE(services.prefs.values.contains("Timeu1")) << "the exit record goes with every save";
    GameData saved;
    std::string error;
    // Parses the stored text instead of looking only for the key: the first autosave has to hold
    // the starting values of a new player.
    ASSERT_TRUE(GameDataJson::Read(services.prefs.values["u1"], saved, error)) << error;
    EXPECT_EQ(saved.playerLevel, 1);
    EXPECT_EQ(saved.monsterType, "Normal");
    EXPECT_EQ(saved.attackSpeedMultiplier, 1);
}

// One load has to reach several owners: the static Player, the monster factor, the battle speeds,
// the filters of the equipment screen and the current monster.
TEST_F(SaveFixture, ASavePutsThePlayerTheScreensTheFactorsAndTheMonsterBack) {
    services.accounts.signedIn = Named("u1", "甲");
    services.prefs.values["u1"] = StoredSave();
    Start();
    EXPECT_EQ(Player::playerLevel, 5);
    EXPECT_EQ(Player::playerGold, 777);
    EXPECT_EQ(Player::palayerstar, 4);
    EXPECT_EQ(Player::strength, 3);
    EXPECT_EQ(Player::availableStatPoints, 1);
    EXPECT_EQ(Player::inventory.size(), 1u);
    ASSERT_NE(Player::GetEquipmentByEquipmentType(EquipmentType::Helmet), nullptr);
    // The total is rebuilt from the restored helmet: its attack of 10 with no upgrade or star.
    EXPECT_EQ(Player::additionalAttack, 10) << "the worn helmet counts again";
    EXPECT_EQ(Player::playerAttack, 200 + 300 + 10);
    EXPECT_EQ(Monster::zbxs, 12.5f);
    EXPECT_EQ(BattleSystem::attackSpeedMultiplierMax, 3);
    EXPECT_EQ(BattleSystem::attackSpeedMultiplier, 2);
    ASSERT_NE(EquipmentUI::Instance, nullptr);
    EXPECT_TRUE(EquipmentUI::Instance->filters.autoDisassembleRare);
    EXPECT_TRUE(scene.FindObject("disassembleRare")->GetComponent<Toggle>()->IsOn())
        << "the toggle shows the flag";
    // Only the Rare filter was saved as on, so this one shows that the flags are not mixed up.
    EXPECT_FALSE(scene.FindObject("disassembleEpic")->GetComponent<Toggle>()->IsOn());
    // This line belongs to a normal load, in spite of its error level.
    EXPECT_TRUE(Logged("error: HelmetEquipment"));
    EXPECT_TRUE(Logged("info: 成功加载怪物: 类型=Wind, 等级=1, 稀有度=Emperor"));
    EXPECT_TRUE(Logged("info: 游戏已从存档加载(玩家数据)"));
    const Monster& monster = *BattleSystem::instance->currentMonster;
    EXPECT_EQ(monster.level, 1) << "a restored monster starts at level 1, whatever was saved";
}

// The save is read while the game behind the login screen has not started yet: its monster waits
// for the battle's start, which makes the selection's monster first and then takes the saved one;
// the monster tab starts on it, and the kills go on bringing it.
TEST_F(SaveFixture, TheSavedMonsterComesBackWhenTheBattleStartsAndTheMonsterTabStartsOnIt) {
    services.accounts.signedIn = Named("u1", "甲");
    services.prefs.values["u1"] = StoredSave();
    // Time away, so that the sign-in saves at once, before the battle has started.
    services.prefs.values["Timeu1"] =
        R"({"ExitGameTime":"2027-01-15T07:50:00+00:00","avgGold":5,"avgExp":1})";
    // No frame has run yet, so the battle has not started and the loaded monster can only be put
    // aside.
    scene.LoadSceneNow(GAME_SCENE);
    ASSERT_TRUE(Save().cachedGameData.has_value()) << "the monster waits for the battle";
    EXPECT_TRUE(Logged("info: BattleSystem未初始化，怪物数据将在BattleSystem初始化后加载"));
    GameData saved;
    std::string error;
    // The live game has no monster to write at this point, so the save has to take it from the
    // waiting data; otherwise a save made this early would lose it.
    ASSERT_TRUE(GameDataJson::Read(services.prefs.values["u1"], saved, error)) << error;
    EXPECT_EQ(saved.monsterType, "Wind") << "a save before the battle starts keeps the waiting monster";
    EXPECT_EQ(saved.monsterRank, "Emperor");

    // The first frame starts the battle, which takes the waiting monster and empties the cache, so
    // it is applied once only.
    Frames(1);
    BattleSystem& battle = *BattleSystem::instance;
    EXPECT_FALSE(Save().cachedGameData.has_value());
    EXPECT_TRUE(Logged("info: BattleSystem初始化完成，已加载缓存的怪物数据"));
    EXPECT_TRUE(Logged("info: 成功加载怪物: 类型=Wind, 等级=1, 稀有度=Emperor"));
    EXPECT_EQ(battle.currentMonster->type, MonsterType::Wind);
    EXPECT_EQ(battle.currentMonster->rank, MonsterRank::Emperor);
    EXPECT_EQ(battle.currentMonster->level, 1);
    // Newest first: the saved monster came after the opening line and the selection's first monster.
    ASSERT_GE(battle.BattleLogs().size(), 3u);
    // The log tells the order: the first monster at index 2, the opening line at index 1, the
    // restored monster at index 0.
    EXPECT_NE(battle.BattleLogs()[0].find("帝王级Wind"), std::string::npos) << battle.BattleLogs()[0];
    EXPECT_NE(battle.BattleLogs()[1].find("战斗开始！"), std::string::npos) << battle.BattleLogs()[1];
    EXPECT_NE(battle.BattleLogs()[2].find("奴仆级普通怪"), std::string::npos) << battle.BattleLogs()[2];
    SceneObject* selection = scene.FindObject("selectedTypeText");
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->GetComponent<Text>()->GetText(), "类型: 帝王级 岚");

    // Asks for the battle's own selection, as after a kill. The result is the saved monster only
    // if loading moved the selection too and not just the current monster.
    battle.CreateNewMonster(battle.selectableMonsterType, battle.selectableMonsterRank,
                            battle.selectableMonsterLevel);
    EXPECT_EQ(battle.currentMonster->type, MonsterType::Wind) << "the next monster is the saved one too";
    EXPECT_EQ(battle.currentMonster->rank, MonsterRank::Emperor);
    EXPECT_EQ(battle.currentMonster->level, 1);
    Frames(1);
    ASSERT_TRUE(GameDataJson::Read(services.prefs.values["u1"], saved, error)) << error;
    EXPECT_EQ(saved.monsterType, "Wind");

    // Signing in again, in the scene built anew, brings it back the same way.
    Click("buttons[4]");
    Click("Btn_Logout");
    Frames(1);
    // Emptied so that the message looked for below has to come from the second sign-in.
    log.clear();
    services.accounts.loginAccount = Named("u1", "甲");
    Click("loginBtn");
    Frames(1);
    EXPECT_TRUE(Logged("info: BattleSystem初始化完成，已加载缓存的怪物数据"));
    EXPECT_EQ(BattleSystem::instance->currentMonster->type, MonsterType::Wind);
    EXPECT_EQ(scene.FindObject("selectedTypeText")->GetComponent<Text>()->GetText(), "类型: 帝王级 岚");
}

TEST_F(SaveFixture, AMonsterRankThatNamesNothingBringsANormalMinion) {
    services.accounts.signedIn = Named("u1", "甲");
    // "Boss" is no rank. The stored type is still Wind, yet the result is a Normal Minion: one
    // name that does not parse drops the saved type as well.
    services.prefs.values["u1"] = StoredSave("Boss");
    Start();
    EXPECT_TRUE(Logged("warning: 无法解析怪物等级枚举: Boss"));
    const Monster& monster = *BattleSystem::instance->currentMonster;
    EXPECT_EQ(monster.type, MonsterType::Normal);
    EXPECT_EQ(monster.rank, MonsterRank::Minion);
    EXPECT_EQ(Player::playerGold, 777) << "the player's part is loaded all the same";
}

TEST_F(SaveFixture, AnUnreadableSaveIsKeptAndNothingOfTheGameChanges) {
    services.accounts.signedIn = Named("u1", "甲");
    // The text breaks off after a complete field. The level has to stay 1 and not become 5, so a
    // partly readable save is not applied in part.
    services.prefs.values["u1"] = "{\"playerLevel\":5,";
    Start();
    // The text is copied under the old key, the word unreadable and a number, so a later autosave
    // to u1 cannot overwrite the only copy.
    const std::string kept = "u1.unreadable.1800000000";
    ASSERT_TRUE(services.prefs.values.contains(kept));
    EXPECT_EQ(services.prefs.values[kept], "{\"playerLevel\":5,");
    EXPECT_EQ(Player::playerLevel, 1);
    EXPECT_FALSE(scene.FindObjectOfType<OnLineMgr>()->isInit)
        << "no idle earnings for a save that was not read";
    // Searches one error line for its parts, which leaves the rest of the wording free to change.
    bool named = std::any_of(log.begin(), log.end(), [&](const std::string& line) {
        return line.starts_with("error: ") && line.find("u1") != std::string::npos &&
               line.find(kept) != std::string::npos;
    });
    EXPECT_TRUE(named) << "the error names the key and where the save was kept";
}

TEST_F(SaveFixture, SigningOutSavesThenStartsOverSoTheNextAccountGetsOnlyItsOwn) {
    services.accounts.signedIn = Named("u1", "甲");
    Start();
    // Set after the start with no frame in between, so the sign-out itself has to save these
    // values.
    Player::playerGold = 500;
    Player::strength = 2;
    Click("buttons[4]");
    Click("Btn_Logout");
    Frames(1);
    EXPECT_TRUE(Shown("LoginPanel"));
    EXPECT_FALSE(Shown("game"));
    EXPECT_EQ(Player::playerGold, 0) << "started over";
    // The key falls back to the default name, which separates the signed-out state from any
    // account.
    EXPECT_EQ(Save().GameDataName, "GameData");
    GameData saved;
    std::string error;
    ASSERT_TRUE(GameDataJson::Read(services.prefs.values["u1"], saved, error)) << error;
    EXPECT_EQ(saved.playerGold, 500) << "saved before starting over";
    // 700 frames are more than the 601 in which a later test expects an autosave. The live gold is
    // 0 by now, so a stray save to u1 would replace the 500.
    Frames(700);  // autosaves while signed out never touch u1
    ASSERT_TRUE(GameDataJson::Read(services.prefs.values["u1"], saved, error));
    EXPECT_EQ(saved.playerGold, 500);

    services.accounts.loginAccount = Named("u2", "乙");
    Click("loginBtn");
    Frames(1);
    EXPECT_TRUE(Shown("game"));
    EXPECT_EQ(Player::playerGold, 0) << "the second account starts from nothing";
    EXPECT_EQ(Save().GameDataName, "u2");
    EXPECT_EQ(scene.FindObjectOfType<OnLineMgr>()->GameTimeKey, "Timeu2");

    // Coming back to the first account has to load its values again, untouched by the second
    // account's session.
    SignOutAndIn(Named("u1", "甲"));
    EXPECT_EQ(Player::playerGold, 500);
    EXPECT_EQ(Player::strength, 2);
    // The reloaded scene must not leave a second save object beside the one that stayed, or both
    // would save.
    EXPECT_EQ(scene.FindObjectsOfType<AutoSaveSystem>().size(), 1u);
    EXPECT_EQ(scene.FindObjectOfType<OnLineMgr>()->GameTimeKey, "Timeu1");
}

// The save outlives the equipment screen: after a sign-out it keeps and restores the filters of the
// screen built again, each account its own.
TEST_F(SaveFixture, EachAccountKeepsItsFiltersOnTheScreenOfTheReloadedScene) {
    // Looks the toggle up anew at each call: a sign-out rebuilds the scene, so a pointer kept from
    // before would refer to an object of the old one.
    auto toggle = [this](const char* name) { return scene.FindObject(name)->GetComponent<Toggle>(); };
    services.accounts.signedIn = Named("u1", "甲");
    services.prefs.values["u1"] = StoredSave();
    Start();
    // The second account has no save, so the Rare filter of the first must not carry over to it.
    SignOutAndIn(Named("u2", "乙"));
    EXPECT_FALSE(EquipmentUI::Instance->filters.AnyOn()) << "a new account starts with every filter off";
    EXPECT_FALSE(toggle("disassembleRare")->IsOn());
    // Changes the toggle and not the filter itself, so the way from the screen through the filters
    // to the stored text is covered.
    toggle("disassembleEpic")->SetIsOn(true);
    Save().SaveGame();
    GameData saved;
    std::string error;
    ASSERT_TRUE(GameDataJson::Read(services.prefs.values["u2"], saved, error)) << error;
    EXPECT_TRUE(saved.filters.autoDisassembleEpic) << "the filter of the screen built again";
    EXPECT_FALSE(saved.filters.autoDisassembleRare);

    SignOutAndIn(Named("u1", "甲"));
    EXPECT_TRUE(EquipmentUI::Instance->filters.autoDisassembleRare);
    EXPECT_FALSE(EquipmentUI::Instance->filters.autoDisassembleEpic);
    EXPECT_TRUE(toggle("disassembleRare")->IsOn());
    EXPECT_FALSE(toggle("disassembleEpic")->IsOn());
}

// The save object keeps a pointer to the battle. After a reload it has to point to the new battle,
// since the old one went with its scene.
TEST_F(SaveFixture, TheSaveThatStaysWorksWithTheBattleOfTheReloadedScene) {
    services.accounts.signedIn = Named("u1", "甲");
    Start();
    Click("buttons[4]");
    Click("Btn_Logout");
    Frames(1);
    services.accounts.loginAccount = Named("u1", "甲");
    Click("loginBtn");
    Frames(2);
    BattleSystem* battle = BattleSystem::instance;
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(Save().battleSystem, battle);
    // Removes the save, so that finding the key again proves a new autosave and not a leftover.
    services.prefs.values.erase("u1");
    // Ten times 60 frames, plus one so that the autosave falls within the run.
    Frames(10 * 60 + 1);
    EXPECT_TRUE(services.prefs.values.contains("u1")) << "autosaving goes on with the new battle";
}

TEST_F(SaveFixture, AManualSaveSaysSo) {
    services.accounts.signedIn = Named("u1", "甲");
    Start();
    Save().ManualSaveGame();
    EXPECT_TRUE(Logged("info: 游戏已手动保存"));
}

TEST_F(SaveFixture, AFailedCommitIsNotReportedAsSaved) {
    services.accounts.signedIn = Named("u1", "甲");
    // Makes the preferences refuse to commit. Writing the value alone is not enough: success may
    // be reported only after the commit.
    services.prefs.failSaves = true;
    scene.LoadSceneNow(GAME_SCENE);
    log.clear();
    // This is the frame in which the first autosave comes, as the first test shows; the log was
    // cleared so that only its messages count.
    Frames(1);
    EXPECT_FALSE(Logged("info: 游戏已自动保存"));
}

TEST_F(SaveFixture, QuittingSavesWhatWasEarnedSinceTheLastAutosave) {
    services.accounts.signedIn = Named("u1", "甲");
    Start();
    // No frame runs between this change and the quit, so 1234 can reach the save only through the
    // quit itself.
    Player::playerGold = 1234;
    scene.Quit();
    GameData saved;
    std::string error;
    ASSERT_TRUE(GameDataJson::Read(services.prefs.values["u1"], saved, error)) << error;
    EXPECT_EQ(saved.playerGold, 1234);
}

// On the login screen there is no player's game: no autosave, no quit save, nothing said of one.
TEST_F(SaveFixture, NothingIsSavedBeforeASignIn) {
    services.accounts.signedIn.reset();
    Start();
    // 1800 frames, about three autosave periods, so a timer that ran without a signed-in player
    // would be noticed.
    Frames(30 * 60);
    scene.Quit();
    EXPECT_TRUE(Shown("LoginPanel"));
    EXPECT_TRUE(services.prefs.values.empty());
    // The counter also covers a commit that leaves no entry behind, which the empty map alone
    // would not show.
    EXPECT_EQ(services.prefs.saves, 0);
    EXPECT_FALSE(Logged("info: 游戏已自动保存"));
}

}  // namespace
