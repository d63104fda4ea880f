/*
 * Starts a gift-code service and plays scripts against it that type codes into the settings
 * screen, then compares what the scripts print with the expected rewards and messages. SetUp
 * learns the service's address from its first output line, Url builds the request address from it,
 * and Play writes that into a settings file and runs the game to its end. Tests of an unreachable
 * service stop it themselves and keep using the same address.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ChildProcess.h"

namespace fs = std::filesystem;

namespace {

// The development gift-code service on a free loopback port, and the game redeeming codes with it
// from the settings screen, as a player types them.
class GiftCodeRedemption : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's real name over the X's, so this must be an array that can be
        // changed.
        char pattern[] = "/tmp/idle-rpg-giftcodes-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        // Port 0 lets the system choose a free port, so test runs side by side do not collide.
        service = std::make_unique<ChildProcess>(
            GIFTCODE_SERVICE_PATH,
            std::vector<std::string>{"--codes", GIFTCODE_EXAMPLE_CODES, "--port", "0"});
        // Blocks until the service says where it listens, so no game starts before it can be
        // reached.
        std::string line = service->OutLine();
        const std::string prefix = "listening on ";
        ASSERT_EQ(line.rfind(prefix, 0), 0u) << line << service->Err();
        address = line.substr(prefix.size());
    }
    void TearDown() override {
        // Null when a test has already stopped the service, or when SetUp failed before starting
        // it.
        if (service) {
            service->Signal(SIGTERM);
            service->Wait();
        }
        fs::remove_all(dir);
    }

    fs::path Config(const std::string& url) {
        fs::path path = dir / "config.toml";
        std::ofstream(path) << "[gift_codes]\nurl = \"" << url << "\"\n";
        return path;
    }
    // Plays the script signed in, with the service's address in the settings (none: no service
    // configured); what it printed. In the window it draws offscreen.
    std::string Play(const std::string& script, const std::string& url, bool window = false) {
        // Each call overwrites the script but keeps the data folder, so a second Play in one test
        // starts from what the first left there.
        fs::path file = dir / "redeem.script";
        std::ofstream(file) << script;
        std::vector<std::string> arguments{"--script", file.string(), "--account",
                                           "兑换者",   "--data-dir",  (dir / "data").string()};
        if (!url.empty()) {
            arguments.insert(arguments.end(), {"--config", Config(url).string()});
        }
        if (window) {
            arguments.push_back("--window");
        }
        ChildProcess game(arguments, {{"QT_QPA_PLATFORM", "offscreen"}});
        // An ASSERT returns without a value and cannot stand in a function that returns a string.
        EXPECT_EQ(game.Wait(), 0) << game.Err();
        return game.Out();
    }
    std::string Url() const { return address + "/api/v1.0/cdk/game/submit-simple"; }

    fs::path dir;
    std::unique_ptr<ChildProcess> service;
    std::string address;
};

// The second click must leave gold at 500 and stars at 3, where a second grant would make them
// 1000 and 6. DEVBOOST then shows that a refused code does not keep another from working.
TEST_F(GiftCodeRedemption, AGoodCodeGrantsItsRewardsOnceAndAUsedOneNothing) {
    std::string out = Play(
        "frames 1\n"
        "click buttons[4]\n"
        "type InputField_CDK WELCOME2024\n"
        "click Btn_CDK\n"
        "settle 10\n"
        "get Player.playerGold\n"
        "get Player.palayerstar\n"
        "click Btn_CDK\n"
        "settle 10\n"
        "get Player.playerGold\n"
        "get Player.palayerstar\n"
        "type InputField_CDK DEVBOOST\n"
        "click Btn_CDK\n"
        "settle 10\n"
        "get BattleSystem.attackSpeedMultiplierMax\n"
        "get Monster.Dlxs\n",
        Url());
    EXPECT_EQ(out,
              "Player.playerGold=500\nPlayer.palayerstar=3\n"
              "Player.playerGold=500\nPlayer.palayerstar=3\n"
              "BattleSystem.attackSpeedMultiplierMax=3\nMonster.Dlxs=1\n");
}

TEST_F(GiftCodeRedemption, WithTheServiceDownTheRequestFailsAndNothingElseHappens) {
    service->Signal(SIGTERM);
    // Waiting for the service's end makes sure that its port is closed before the game tries it.
    service->Wait();
    // Tells TearDown that there is nothing left to stop; address stays, so Url() now leads to the
    // closed port.
    service.reset();
    std::string out = Play(
        "frames 1\n"
        "click buttons[4]\n"
        "type InputField_CDK WELCOME2024\n"
        "click Btn_CDK\n"
        "settle 10\n"
        "get Player.playerGold\n",
        Url());
    EXPECT_EQ(out, "Player.playerGold=0\n");
    std::ifstream log(dir / "data" / "idle-rpg-script.log");
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("API request failed: "), std::string::npos) << text;
    EXPECT_EQ(text.find("API request succeeded"), std::string::npos);
}

// Every outcome of 兑换 is read under the code field, in the window as the player sees it; the
// pictures go to screenshots/ beside the test.
TEST_F(GiftCodeRedemption, EachOutcomeIsReadUnderTheFieldInTheWindow) {
    // Lies in the working folder and not under dir, so the pictures outlast TearDown.
    fs::create_directories("screenshots");
    std::string shots = fs::absolute("screenshots").string();
    // Prints the result text right after the click and again once the request has settled, so each
    // code gives a pair of lines: the waiting text, then the outcome.
    auto redeem = [&](const std::string& code, const std::string& picture) {
        return "type InputField_CDK " + code +
               "\nclick Btn_CDK\nprint cdkResultText\nsettle 10\nframes 1\n"
               "print cdkResultText\nscreenshot " +
               shots + "/gift-code-" + picture + ".png\n";
    };
    std::string opening = "frames 1\nclick buttons[4]\nframes 1\nprint accountNameText\n";
    // The three codes share one run because the second outcome depends on the first: the same code
    // is granted once, then refused with error 6, while an unknown one gets error 5.
    EXPECT_EQ(Play(opening + redeem("WELCOME2024", "granted") + redeem("WELCOME2024", "again") +
                       redeem("NOSUCHCODE", "unknown"),
                   Url(), true),
              "accountNameText=当前账号：兑换者\n"
              "cdkResultText=兑换中…\ncdkResultText=兑换成功：金币 +500，升星石 +3\n"
              "cdkResultText=兑换中…\ncdkResultText=兑换失败：礼包码服务拒绝了兑换（错误码 6）\n"
              "cdkResultText=兑换中…\ncdkResultText=兑换失败：礼包码服务拒绝了兑换（错误码 5）\n");
    // Without a service address no request is under way, so the failure already stands at the
    // first print and both lines are equal.
    EXPECT_EQ(Play(opening + redeem("WELCOME2024", "not-configured"), "", true),
              "accountNameText=当前账号：兑换者\n"
              "cdkResultText=兑换失败：没有配置礼包码服务（config.toml 的 [gift_codes] url）\n"
              "cdkResultText=兑换失败：没有配置礼包码服务（config.toml 的 [gift_codes] url）\n");
    // Stopped only now, since the granted and refused codes above needed its answers.
    service->Signal(SIGTERM);
    service->Wait();
    service.reset();
    EXPECT_EQ(Play(opening + redeem("WELCOME2024", "unreachable"), Url(), true),
              "accountNameText=当前账号：兑换者\n"
              "cdkResultText=兑换中…\ncdkResultText=兑换失败：无法连接礼包码服务，请稍后再试\n");
}

}  // namespace
