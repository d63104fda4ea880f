/*
 * Drives the login screen through the game scene with a fake account service. A test prepares what
 * the service will answer, starts the scene or presses the button, lets a frame pass and then
 * looks at visible panels and log lines. The silent check at start decides whether the game opens
 * directly or the button gets its sign-in handler.
 */
#include "../save/SaveFixture.h"

#include "core/Text.h"

namespace {

TEST_F(SaveFixture, AnAccountKnownOnThisMachineGoesStraightToTheGame) {
    // Must be set before Start, since the silent check runs while the scene starts.
    services.accounts.signedIn = Named("u1", "甲");
    Start();
    EXPECT_TRUE(Shown("game"));
    EXPECT_FALSE(Shown("LoginPanel"));
    ASSERT_TRUE(UserInfoMgr::Instance().zeltoAccount);
    EXPECT_EQ(UserInfoMgr::Instance().zeltoAccount->unionId, "u1");
    EXPECT_EQ(services.accounts.options.clientToken, "") << "no settings: nothing to hand on";
    EXPECT_TRUE(services.accounts.options.logging);
    EXPECT_TRUE(Logged("info: 开始"));
    EXPECT_TRUE(Logged("info: 结束"));
}

TEST_F(SaveFixture, WithoutAnAccountTheButtonCarriesOneSignInAndCancelsLeaveItUsable) {
    services.accounts.signedIn.reset();
    Start();
    EXPECT_TRUE(Shown("LoginPanel"));
    EXPECT_FALSE(Shown("game"));
    // A second listener would start two sign-ins with one press; the count of logins below guards
    // the same rule.
    EXPECT_EQ(scene.FindObject("loginBtn")->GetComponent<Button>()->onClick.ListenerCount(), 1u);

    services.accounts.loginCancelled = true;
    Click("loginBtn");
    Frames(1);
    EXPECT_TRUE(Logged("info: 用户取消登录"));
    EXPECT_TRUE(Shown("LoginPanel"));

    // The cancel is cleared first so that this press ends in the error alone. The count of 2 below
    // includes the cancelled attempt.
    services.accounts.loginCancelled = false;
    services.accounts.loginError = "network down";
    Click("loginBtn");
    Frames(1);
    EXPECT_TRUE(Logged("info: 登录失败，出现异常：network down"));
    EXPECT_EQ(services.accounts.logins, 2) << "one sign-in per press";

    services.accounts.loginError.clear();
    services.accounts.loginAccount = Named("u2", "乙");
    Click("loginBtn");
    Frames(1);
    EXPECT_TRUE(Logged("info: 登录成功，当前用户 ID：u2 name:乙 openId:open-u2"));
    EXPECT_EQ(services.accounts.lastScopes, (std::vector<std::string>{"public_profile"}));
    EXPECT_TRUE(Shown("game"));
    // The save takes its name from the union id of the account, u2, and not from the display name.
    EXPECT_EQ(Save().GameDataName, "u2");
}

TEST_F(SaveFixture, TheLoginScreenGreetsThePlayerLastSignedInIfThereIsOne) {
    services.accounts.signedIn.reset();
    Start();
    EXPECT_FALSE(Shown("lastAccountText")) << "a first start has no one to greet";

    services.accounts.lastName = "勇者小明";
    // The greeting is set when the screen is built, so the scene is loaded again after the name
    // has changed.
    scene.LoadSceneNow(GAME_SCENE);
    Frames(1);
    EXPECT_TRUE(Shown("lastAccountText"));
    EXPECT_EQ(scene.FindObject("lastAccountText")->GetComponent<Text>()->GetText(), "上次登录：勇者小明");
}

TEST_F(SaveFixture, AFailedSilentCheckSaysWhyAndLeavesTheButtonUnwired) {
    services.accounts.signedIn.reset();
    services.accounts.currentError = "no network";
    Start();
    EXPECT_TRUE(Logged("info: 获取用户信息失败 no network"));
    EXPECT_TRUE(Shown("LoginPanel"));
    // The handler is attached after a check that ends without an account; a check that fails stops
    // before that step, so the screen shows with no listener on its button.
    EXPECT_EQ(scene.FindObject("loginBtn")->GetComponent<Button>()->onClick.ListenerCount(), 0u);
}

TEST_F(SaveFixture, TheLoginScreenMirrorsTheNewestTwoHundredLogLines) {
    services.accounts.signedIn.reset();
    Start();
    // 250 lines with 200 kept drop line0 to line49, so line50 comes first. Everything logged
    // during the start is pushed out as well.
    for (int i = 0; i < 250; ++i) {
        Log::Info("line" + std::to_string(i) + ";");
    }
    Frames(1);
    const std::string& text = scene.FindObject("logText")->GetComponent<Text>()->GetText();
    EXPECT_EQ(text.find("line49;"), std::string::npos);
    EXPECT_TRUE(text.starts_with("line50;\nline51;\n")) << "one engine line to a line";
    EXPECT_TRUE(text.ends_with("line248;\nline249;"));
}

}  // namespace
