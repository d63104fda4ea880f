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
        char pattern[] = "/tmp/idle-rpg-giftcodes-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        service = std::make_unique<ChildProcess>(
            GIFTCODE_SERVICE_PATH, std::vector<std::string>{"--codes", GIFTCODE_EXAMPLE_CODES, "--port", "0"});
        std::string line = service->OutLine();
        const std::string prefix = "listening on ";
        ASSERT_EQ(line.rfind(prefix, 0), 0u) << line << service->Err();
        address = line.substr(prefix.size());
    }
    void TearDown() override {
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
    // Plays the script signed in, with the service's address in the settings; what it printed.
    std::string Play(const std::string& script, const std::string& url) {
        fs::path file = dir / "redeem.script";
        std::ofstream(file) << script;
        ChildProcess game({"--script", file.string(), "--config", Config(url).string(), "--account", "兑换者",
                           "--data-dir", (dir / "data").string()});
        EXPECT_EQ(game.Wait(), 0) << game.Err();
        return game.Out();
    }
    std::string Url() const { return address + "/api/v1.0/cdk/game/submit-simple"; }

    fs::path dir;
    std::unique_ptr<ChildProcess> service;
    std::string address;
};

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
    service->Wait();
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

}  // namespace
