// The whole game scene on in-memory services, with the account service ready to answer: the
// save, the login screen and the earnings as the game runs them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/LoginPanel.h"
#include "account/UserInfoMgr.h"
#include "battle/BattleSystem.h"
#include "core/Button.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/StaticFields.h"
#include "idle/OnLineMgr.h"
#include "player/Player.h"
#include "save/AutoSaveSystem.h"
#include "save/GameData.h"
#include "save/GameDataJson.h"
#include "scene/GameScene.h"
#include "support/GameSceneFixture.h"

// The save of a player of that level who has done nothing else.
inline std::string SaveOfLevel(int level, int gold = 0) {
    GameData data;
    data.playerLevel = level;
    data.playerMaxExp = 1000;
    data.playerGold = gold;
    data.monsterType = "Normal";
    data.monsterRank = "Minion";
    return GameDataJson::Write(data);
}

class SaveFixture : public testing::Test, protected GameSceneFixture {
protected:
    SaveFixture() {
        UserInfoMgr::Instance().zeltoAccount.reset();
        services.clock.Set(std::chrono::system_clock::from_time_t(1'800'000'000));
        logId = Log::Subscribe([this](LogLevel level, std::string_view line) {
            log.push_back(std::string(Log::LevelName(level)) + ": " + std::string(line));
        });
    }
    ~SaveFixture() override { Log::Unsubscribe(logId); }

    static Account Named(const std::string& id, const std::string& name) {
        Account account;
        account.unionId = id;
        account.openId = "open-" + id;
        account.name = name;
        return account;
    }
    void Click(const char* name) {
        SceneObject* object = scene.FindObject(name);
        ASSERT_NE(object, nullptr) << name;
        ASSERT_TRUE(object->ActiveInHierarchy()) << name;
        object->GetComponent<Button>()->Click();
    }
    // 退出登录 on the settings tab, then the next account signs in on the login screen built again.
    void SignOutAndIn(const Account& next) {
        Click("buttons[4]");
        Click("Btn_Logout");
        Frames(1);
        services.accounts.loginAccount = next;
        Click("loginBtn");
        Frames(1);
    }
    bool Shown(const char* name) {
        SceneObject* object = scene.FindObject(name);
        return object && object->ActiveInHierarchy();
    }
    bool Logged(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    AutoSaveSystem& Save() { return *scene.FindObjectOfType<AutoSaveSystem>(); }

    std::vector<std::string> log;
    int logId = 0;
};
