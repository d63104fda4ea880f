/*
 * Drives the API client's scene through a fake GUI and an HTTP handler that fills in its reply on
 * the spot. The fixture loads the scene and ticks it once; each Pass then runs one GUI pass
 * followed by one tick. Tests queue a button's label before a Pass and check what was drawn, sent,
 * logged or loaded.
 */
#include <gtest/gtest.h>

#include "account/APIClient.h"
#include "core/ClientSettings.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/StaticFields.h"
#include "player/Player.h"
#include "scene/ApiClientScene.h"
#include "support/FakeGui.h"
#include "support/TestServices.h"

namespace {

class TestClient : public testing::Test {
protected:
    void SetUp() override {
        // Player's fields are static and outlive a test, so they are reset before anything is
        // built.
        ResetGameState();
        settings.clientId = "idlerpgdevclient01";
        settings.giftCodeUrl = "http://127.0.0.1:9/api/v1.0/cdk/game/submit-simple";
        services.record.settings = &settings;
        // The reply reports success with 500 gold, so gold still at 0 later shows that the reply
        // was not applied.
        services.http.handler = [](HttpRequest& request) {
            request.ok = true;
            request.responseText =
                R"({"success":true,"content_obj":[{"name":"金币","number":500}],"error":0})";
        };
        scene.AddScene(API_CLIENT_SCENE, BuildApiClientScene);
        // A stub for the first scene: it records that it was built and adds nothing.
        scene.AddScene(0, [this](Scene&) { firstSceneBuilt = true; });
        scene.LoadSceneNow(API_CLIENT_SCENE);
        scene.Tick(Scene::FRAME_SECONDS);
    }
    void Pass() {
        gui.BeginPass();
        scene.RunGui(gui);
        scene.Tick(Scene::FRAME_SECONDS);
    }

    ClientSettings settings;
    // Declared before the scene, which is constructed from its record and destroyed first.
    TestServices services;
    Scene scene{services.record};
    FakeGui gui;
    bool firstSceneBuilt = false;
};

TEST_F(TestClient, DrawsItsTwoButtonsByTheScreensSize) {
    gui.width = 540;
    gui.height = 960;
    Pass();
    ASSERT_EQ(gui.drawn.size(), 2u);
    // a = (540 / 5) × 2 = 216, b = 960 / 25 = 38, x = (540 − 20) × 0.5 − 216 = 44.
    EXPECT_EQ(gui.drawn[0].label, "返回");
    EXPECT_EQ(gui.drawn[0].rect.x, 44);
    EXPECT_EQ(gui.drawn[0].rect.y, 30);
    EXPECT_EQ(gui.drawn[0].rect.width, 108);
    // 960 / 25 is 38.4, cut to a whole 38.
    EXPECT_EQ(gui.drawn[0].rect.height, 38);
    EXPECT_EQ(gui.drawn[1].label, "无服务器兑换");
    EXPECT_EQ(gui.drawn[1].rect.y, 88);
    EXPECT_EQ(gui.drawn[1].rect.width, 216);
    EXPECT_EQ(gui.drawn[0].fontSize, 20);
}

TEST_F(TestClient, TheFixedRequestsReplyIsLoggedAndNeverApplied) {
    std::vector<std::string> lines;
    int id = Log::Subscribe([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    gui.press.push_back("无服务器兑换");
    Pass();
    Pass();
    // The subscriber writes to a local vector, so it must be gone before the test returns.
    Log::Unsubscribe(id);
    // One request after two passes: a single press sends once. The assertion also guards the index
    // below.
    ASSERT_EQ(services.http.sent.size(), 1u);
    const std::string& body = services.http.sent[0]->body;
    EXPECT_NE(body.find(R"("gift_code":"testgiftcode1","character_id":"100000001","nonce_str":"TEST1")"),
              std::string::npos)
        << body;
    EXPECT_EQ(Player::playerGold, 0);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines.at(0), "API request succeeded");
}

TEST_F(TestClient, BackLoadsTheGamesFirstScene) {
    gui.press.push_back("返回");
    Pass();
    EXPECT_TRUE(firstSceneBuilt);
    EXPECT_EQ(scene.FindObjectOfType<APIClient>(), nullptr);
}

}  // namespace
