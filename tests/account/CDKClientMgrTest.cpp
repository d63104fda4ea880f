/*
 * Checks gift code redemption at three depths. First come the pure parts: the signature, the JSON
 * body and the random nonce. Then replies go straight into ResultResolving, which grants items,
 * logs and returns the line for the player. Last, whole redemptions run through a scene coroutine
 * against a fake HTTP service. Grants land in static fields of Player, Monster and BattleSystem,
 * so tests call ResetGameState to keep one reply's rewards out of the next check.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "account/CDKClientMgr.h"
#include "account/SettingPanel.h"
#include "account/UserInfoMgr.h"
#include "battle/BattleSystem.h"
#include "core/ClientSettings.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/StaticFields.h"
#include "core/Text.h"
#include "monster/Monster.h"
#include "player/Player.h"
#include "support/TestServices.h"

namespace {

// Every engine log line while it lives, with its level.
struct LogLines {
    // The callback captures this, so the object must stay where it was built and must not be
    // copied: a copy would hold the same id and unsubscribe it a second time.
    LogLines() {
        id = Log::Subscribe([this](LogLevel level, std::string_view line) {
            lines.push_back(std::string(Log::LevelName(level)) + ": " + std::string(line));
        });
    }
    // Ends the subscription before the members go, since a later log line would otherwise be
    // pushed into a destroyed vector.
    ~LogLines() { Log::Unsubscribe(id); }
    std::vector<std::string> lines;
    int id;
};

TEST(GiftCodeRequest, TheSignatureIsTheSha1OfTimeNonceAndClientRunTogether) {
    // The three parts are joined without separators, so the hashed text is
    // 1700000000ABCDEidlerpgdevclient01. Swapping two parts or adding a separator gives another
    // digest.
    EXPECT_EQ(CDKClientMgr::GetSign(1700000000, "ABCDE", "idlerpgdevclient01"),
              "35b161bd6070bb5560e0b33b46a596e6d2d22a5e");
    // With nonce and client empty, the decimal text of the time is all that is left, so a time of
    // 0 hashes the single character 0 and not an empty text.
    EXPECT_EQ(CDKClientMgr::GetSign(0, "", ""), "b6589fc6ab0dc82cf12099d1c2d40ab994e8410c")
        << "SHA-1 of \"0\"";
}

TEST(GiftCodeRequest, TheBodyKeepsTheServicesOrderAndACodeWithQuotesIsValidJson) {
    // The code holds a real quote, a backslash and a newline. Each has to be escaped in the body,
    // or the JSON string would end early or contain a raw control character.
    CDKClientMgr redemption("ABCDE", "VIP\"2026\\\n", "3f1c2a9e");
    // Comparing the whole text pins the member order as well as the values. The sign equals the
    // one in the signature test because time, nonce and client are the same; gift code and
    // character id do not enter it.
    EXPECT_EQ(
        redemption.Body("idlerpgdevclient01", 1700000000),
        R"({"client_id":"idlerpgdevclient01","gift_code":"VIP\"2026\\\n","character_id":"3f1c2a9e",)"
        R"("nonce_str":"ABCDE","timestamp":1700000000,"sign":"35b161bd6070bb5560e0b33b46a596e6d2d22a5e"})");
}

TEST(GiftCodeRequest, TheNonceHasFiveCharactersOfTheSet) {
    // The nonce is random, so one draw proves little; fifty draws give a character outside the set
    // a fair chance to show up.
    for (int i = 0; i < 50; ++i) {
        std::string nonce = SettingPanel::GenerateRandomString(5);
        ASSERT_EQ(nonce.size(), 5u);
        EXPECT_EQ(nonce.find_first_not_of(SettingPanel::NONCE_CHARACTERS), std::string::npos) << nonce;
    }
}

// Rewards are written to static fields that outlive a test. They are reset before each test, for a
// known start, and after it, so that other suites do not inherit them.
class GiftCodeReply : public testing::Test {
protected:
    void SetUp() override { ResetGameState(); }
    void TearDown() override { ResetGameState(); }
};

TEST_F(GiftCodeReply, EachItemOfASuccessfulReplyIsGrantedInOrder) {
    LogLines log;
    CDKClientMgr::ResultResolving(
        R"({"success":true,"content_obj":[{"name":"金币","number":500},{"name":"升星石","number":3},)"
        R"({"name":"坐骑","number":1},{"name":"攻速最大倍率","number":"2"},{"name":"装备掉落系数","number":10},)"
        R"({"name":"套装掉落系数","number":20},{"name":"副属性掉落系数","number":30},)"
        R"({"name":"全掉落系数","number":40}],"error":0})");
    // Gold and star stones go to separate Player fields. The item 坐骑 has no field checked here: it
    // appears in the log below and in no counter.
    EXPECT_EQ(Player::playerGold, 500);
    EXPECT_EQ(Player::palayerstar, 3);
    // A grant of 2 ends in a cap of 4, so the number is added to the cap left by the reset and
    // does not replace it.
    EXPECT_EQ(BattleSystem::attackSpeedMultiplierMax, 4) << "a number given as text is read from its text";
    EXPECT_EQ(Monster::zbxs, 10);
    EXPECT_EQ(Monster::tzxs, 20);
    EXPECT_EQ(Monster::fsxxs, 30);
    EXPECT_EQ(Monster::Dlxs, 40);
    // The log has one line for the success flag, one per item in reply order, and the error code
    // last. That last line is at error level even for code 0, so an error line alone does not mean
    // that the redemption failed.
    std::vector<std::string> expected = {"info: isSuccess:True",
                                         "info: name:金币number: 500",
                                         "info: name:升星石number: 3",
                                         "info: name:坐骑number: 1",
                                         "info: name:攻速最大倍率number: 2",
                                         "info: name:装备掉落系数number: 10",
                                         "info: name:套装掉落系数number: 20",
                                         "info: name:副属性掉落系数number: 30",
                                         "info: name:全掉落系数number: 40",
                                         "error: 0"};
    EXPECT_EQ(log.lines, expected);
}

TEST_F(GiftCodeReply, ARefusedCodeGrantsNothingAndLogsItsError) {
    LogLines log;
    // The reply carries an item although it was refused. Success is decided first, so content_obj
    // has no effect and the log goes straight from the flag to the error code.
    CDKClientMgr::ResultResolving(
        R"({"success":false,"content_obj":[{"name":"金币","number":500}],"error":6})");
    EXPECT_EQ(Player::playerGold, 0);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"info: isSuccess:False", "error: 6"}));
}

TEST_F(GiftCodeReply, AReplyThatCannotBeReadStopsWithOneErrorAndKeepsWhatWasGranted) {
    struct Case {
        // The line count tells how far reading got: 1 means it stopped before success was known, 2
        // that the flag was logged first, and 3 that one item was granted and logged as well.
        const char* reply;
        int gold;      // what stays granted
        size_t lines;  // lines logged, the error line last
    };
    for (
        auto [reply, gold, lines] : {
            // Members are read in the order success, content_obj, error, and the first bad one
            // ends the reading. With gold 7, then 4294967296, then 1, the first item stays
            // granted, the second is beyond 32 bits and is refused instead of wrapping to 0, and
            // the third is not reached. Nothing is rolled back, even when just the closing error
            // is missing.
            Case{"not json", 0, 1},
            Case{"[]", 0, 1},
            Case{R"({"content_obj":[]})", 0, 1},
            Case{R"({"success":"yes"})", 0, 1},
            Case{R"({"success":1,"error":0})", 0, 1},
            Case{R"({"success":"True"})", 0, 2},
            Case{R"({"success":true,"error":0})", 0, 2},
            Case{R"({"success":true,"content_obj":{},"error":0})", 0, 2},
            Case{
                R"({"success":true,"content_obj":[{"name":"金币","number":7},{"name":"金币","number":4294967296},)"
                R"({"name":"金币","number":1}],"error":0})",
                7, 3},
            Case{
                R"({"success":true,"content_obj":[{"name":"金币","number":7},{"name":"金币","number":1.5}]})",
                7, 3},
            Case{R"({"success":true,"content_obj":[{"number":5}],"error":0})", 0, 2},
            Case{R"({"success":true,"content_obj":[{"name":"金币","number":5}]})", 5, 3},
            Case{R"({"success":false,"error":"x"})", 0, 2},
        }) {
        // Without this, gold granted by one row would still be there when a later row expects 0.
        ResetGameState();
        LogLines log;
        CDKClientMgr::ResultResolving(reply);
        EXPECT_EQ(Player::playerGold, gold) << reply;
        // Asserted, not just expected: every row wants at least one line, so back() below is not
        // called on an empty vector.
        ASSERT_EQ(log.lines.size(), lines) << reply;
        EXPECT_TRUE(log.lines.back().starts_with("error: 兑换结果无法读取"))
            << reply << " -> " << log.lines.back();
    }
}

// "number" and "error" are whole 32-bit numbers read from the token's text (a number, or a string
// holding one), with blanks around it and a sign; "success" is a JSON boolean or the words true and
// false in any letter case.
TEST(GiftCodeReplyMembers, NumbersAndErrorsReadFromTheirTextAndSuccessAsThePlatformReadsIt) {
    struct IntegerCase {
        const char* text;
        std::optional<int32_t> read;
    };
    for (auto [text, read] : {
             // Both 32-bit limits are accepted and 2147483648, one past the upper limit, is
             // refused rather than wrapped. At most one sign may stand directly before the digits,
             // so +-1 and + 1 fail. Leading zeros stay decimal, and blanks alone hold no number.
             // The whole text must fit: 12abc does not read as 12.
             IntegerCase{"500", 500},
             IntegerCase{"-5", -5},
             IntegerCase{"+7", 7},
             IntegerCase{" 42\t", 42},
             IntegerCase{"007", 7},
             IntegerCase{"2147483647", INT_MAX},
             IntegerCase{"-2147483648", INT_MIN},
             IntegerCase{"2147483648", std::nullopt},
             IntegerCase{"1.5", std::nullopt},
             IntegerCase{"1e3", std::nullopt},
             IntegerCase{"+-1", std::nullopt},
             IntegerCase{"+ 1", std::nullopt},
             IntegerCase{"0x10", std::nullopt},
             IntegerCase{"12abc", std::nullopt},
             IntegerCase{"", std::nullopt},
             IntegerCase{"  ", std::nullopt},
         }) {
        // The quotes around the text make blanks and the empty case visible in a failure message.
        EXPECT_EQ(CDKClientMgr::ReadInteger(text), read) << '"' << text << '"';
    }
    struct BooleanCase {
        const char* text;
        std::optional<bool> read;
    };
    for (auto [text, read] : {
             // Blanks around the word are dropped and letter case is ignored, but the word must
             // match completely: truee is refused, and 1 is not taken for true.
             BooleanCase{"true", true},
             BooleanCase{"True", true},
             BooleanCase{"TRUE", true},
             BooleanCase{" false ", false},
             BooleanCase{"fAlSe", false},
             BooleanCase{"1", std::nullopt},
             BooleanCase{"yes", std::nullopt},
             BooleanCase{"truee", std::nullopt},
             BooleanCase{"", std::nullopt},
         }) {
        EXPECT_EQ(CDKClientMgr::ReadBoolean(text), read) << '"' << text << '"';
    }
    // In a reply: a string "True" counts as true, a number "error" given as text reads.
    LogLines log;
    // The padded values come out normalized in the log, True and 5, because the parsed values are
    // logged and not the text of the reply.
    CDKClientMgr::ResultResolving(
        R"({"success":" True ","content_obj":[{"name":"金币","number":" +5 "}],"error":"0"})");
    EXPECT_EQ(Player::playerGold, 5);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"info: isSuccess:True", "info: name:金币number: 5", "error: 0"}));
    // This suite has no fixture to clean up, so the granted gold is cleared by hand.
    ResetGameState();
}

// The line under the code field: what was granted, the service's refusal with its code, or what
// could not be read (and what was granted before).
TEST_F(GiftCodeReply, ThePlayerReadsWhatCameOfTheReply) {
    struct Case {
        const char* reply;
        const char* line;
    };
    for (
        auto [reply, line] : {
            // The summary names gold and star stones with a signed amount, and leaves out the
            // mount, which is logged but changes nothing. If the mount is the sole item, the line
            // says that the package held no reward for this game.
            Case{R"({"success":true,"content_obj":[{"name":"金币","number":500},{"name":"坐骑","number":1},)"
                 R"({"name":"升星石","number":3}],"error":0})",
                 "兑换成功：金币 +500，升星石 +3"},
            Case{R"({"success":true,"content_obj":[{"name":"坐骑","number":1}],"error":0})",
                 "兑换成功，但礼包里没有本游戏的奖励"},
            Case{R"({"success":false,"error":6})", "兑换失败：礼包码服务拒绝了兑换（错误码 6）"},
            Case{"not json", "兑换结果无法读取：回复不是有效的 JSON，没有发放任何奖励"},
            Case{"[]", "兑换结果无法读取：回复不是一个 JSON 对象，没有发放任何奖励"},
            Case{R"({"error":0})", "兑换结果无法读取：缺少 success，没有发放任何奖励"},
            Case{R"({"success":"maybe"})", "兑换结果无法读取：success 不是 true 或 false，没有发放任何奖励"},
            Case{
                R"({"success":true,"content_obj":[{"name":"金币","number":7},{"name":"升星石","number":1.5}]})",
                "兑换结果无法读取：奖励 升星石 的 number 不是32位整数；已发放：金币 +7"},
            Case{R"({"success":true,"content_obj":[{"name":"金币","number":-7}]})",
                 "兑换结果无法读取：缺少 error；已发放：金币 -7"},
            Case{R"({"success":false,"error":"六"})",
                 "兑换结果无法读取：error 不是32位整数，没有发放任何奖励"},
        }) {
        // Each row starts from cleared fields, as the replies below really grant what they hold.
        ResetGameState();
        // ResultResolving hands back the player's line as its return value. An unreadable reply
        // adds either that nothing was granted or the list of what was, such as 金币 +7, so that a
        // partial grant is not hidden from the player.
        EXPECT_EQ(CDKClientMgr::ResultResolving(reply), line) << reply;
    }
}

TEST_F(GiftCodeReply, TheAttackSpeedCapStopsAtThe32BitLimits) {
    // Adding 100 to 2147483642 would pass the upper limit by 95. Signed overflow is undefined in
    // C++, so the sum has to be limited rather than computed in 32 bits and checked afterwards.
    BattleSystem::attackSpeedMultiplierMax = INT_MAX - 5;
    CDKClientMgr::ResultResolving(
        R"({"success":true,"content_obj":[{"name":"攻速最大倍率","number":100}],"error":0})");
    EXPECT_EQ(BattleSystem::attackSpeedMultiplierMax, INT_MAX);
    // The same at the other end: -2147483643 minus 100 lies 95 below the lower limit, so the cap
    // stays at INT_MIN.
    BattleSystem::attackSpeedMultiplierMax = INT_MIN + 5;
    CDKClientMgr::ResultResolving(
        R"({"success":true,"content_obj":[{"name":"攻速最大倍率","number":-100}],"error":0})");
    EXPECT_EQ(BattleSystem::attackSpeedMultiplierMax, INT_MIN);
}

// A redemption through the settings screen against an answering fake service.
class Redemption : public testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        settings.clientId = "idlerpgdevclient01";
        settings.giftCodeUrl = "https://codes.example/api/v1.0/cdk/game/submit-simple";
        // The record holds a pointer, so a test can change or clear the settings later and the
        // request sees the new value.
        services.record.settings = &settings;
        // Stops the clock at the time used in the signature test, which makes the timestamp and
        // the sign in the sent body predictable.
        services.clock.Set(std::chrono::system_clock::from_time_t(1700000000));
        panel = &scene.CreateObject("SettingPanel").AddComponent<SettingPanel>();
    }
    // Starts the request coroutine directly instead of pressing the button, because the nonce can
    // then be fixed to ABCDE. The one frame afterwards lets the coroutine take up the fake's
    // answer; before it, nothing of the reply has been applied.
    void Send() {
        panel->StartCoroutine(
            CDKClientMgr::StartRequest(CDKClientMgr("ABCDE", "GOLD500", "u1"), services.record));
        scene.Tick(Scene::FRAME_SECONDS);
    }

    // The order of these members matters: the scene is constructed from services.record, so
    // services must be declared before it.
    ClientSettings settings;
    TestServices services;
    Scene scene{services.record};
    // Points at a component held by the scene, so it is valid as long as the scene is and is not
    // deleted here.
    SettingPanel* panel = nullptr;
};

// Every outcome of the redeem button as the player reads it under the field: the request on its
// way, then what came of it.
TEST_F(Redemption, TheLineUnderTheFieldFollowsTheRequestToItsEnd) {
    struct Case {
        const char* what;
        // Runs last in the preparation, to take away one thing that the common setup has provided.
        std::function<void()> arrange;
        FakeHttp::Handler answer;
        const char* whileOut;  // nullptr: nothing is sent
        const char* line;
    };
    // Builds a fake answer. The inner lambda copies its values because it is called long after
    // this function has returned. ok follows from an empty error text, so the 503 row fails even
    // though it carries a response text.
    auto replying = [](long status, const char* error, const char* text) {
        return [=](HttpRequest& request) {
            request.status = status;
            request.error = error;
            request.ok = request.error.empty();
            request.responseText = text;
        };
    };
    // The first three rows all arrive with status 200, and the reply text decides the line. Of the
    // two failed requests, no connection and a service error get different lines, and the text
    // busy is not read as a reply. The last two rows are stopped before sending, so they need no
    // handler.
    const std::vector<Case> cases{
        {"granted", [] {},
         replying(200, "", R"({"success":true,"content_obj":[{"name":"金币","number":500}],"error":0})"),
         "兑换中…", "兑换成功：金币 +500"},
        {"refused", [] {}, replying(200, "", R"({"success":false,"error":6})"), "兑换中…",
         "兑换失败：礼包码服务拒绝了兑换（错误码 6）"},
        {"unreadable", [] {}, replying(200, "", "<html>"), "兑换中…",
         "兑换结果无法读取：回复不是有效的 JSON，没有发放任何奖励"},
        {"unreachable", [] {}, replying(0, "Could not connect to server", ""), "兑换中…",
         "兑换失败：无法连接礼包码服务，请稍后再试"},
        {"service error", [] {}, replying(503, "HTTP 503", "busy"), "兑换中…",
         "兑换失败：礼包码服务出错（HTTP 503），请稍后再试"},
        {"not configured",
         [this] { settings.giftCodeUrl.clear(); },
         {},
         nullptr,
         "兑换失败：没有配置礼包码服务（config.toml 的 [gift_codes] url）"},
        {"not signed in",
         [] { UserInfoMgr::Instance().zeltoAccount.reset(); },
         {},
         nullptr,
         "兑换失败：请先登录"},
    };
    for (const Case& c : cases) {
        ResetGameState();
        // Restored for each row because the row without configuration clears it, and the rows
        // after that would report the missing address instead of their own outcome.
        settings.giftCodeUrl = "https://codes.example/api/v1.0/cdk/game/submit-simple";
        UserInfoMgr::Instance().zeltoAccount = Account{"token", "open1", "u1", "玩家", "", ""};
        services.http.sent.clear();
        services.http.handler = c.answer;
        // Must come after the defaults above; called earlier, its change would be overwritten.
        c.arrange();
        // A new label for each row, so that a line left by the previous row cannot satisfy the
        // check.
        Text& result = scene.CreateObject("cdkResultText").AddComponent<Text>();
        panel->cdkResultText = &result;
        panel->CDKExchange();
        // Checked before any frame passes: a sent request shows the waiting line at once, and a
        // redemption refused locally already shows its final line.
        EXPECT_EQ(result.GetText(), c.whileOut ? c.whileOut : c.line) << c.what;
        EXPECT_EQ(services.http.sent.size(), c.whileOut ? 1u : 0u) << c.what;
        scene.Tick(Scene::FRAME_SECONDS);
        EXPECT_EQ(result.GetText(), c.line) << c.what;
    }
    // The account lives in a singleton, so it is signed out here to keep tests that run later from
    // starting with it.
    UserInfoMgr::Instance().zeltoAccount.reset();
}

TEST_F(Redemption, AGoodReplyIsAppliedWhenItArrives) {
    services.http.handler = [](HttpRequest& request) {
        request.ok = true;
        request.responseText = R"({"success":true,"content_obj":[{"name":"金币","number":500}],"error":0})";
    };
    LogLines log;
    Send();
    ASSERT_EQ(services.http.sent.size(), 1u);
    const HttpRequest& sent = *services.http.sent[0];
    EXPECT_EQ(sent.url, settings.giftCodeUrl);
    EXPECT_EQ(sent.headers, (HttpHeaders{{"Content-Type", "application/json"}}));
    // The same sign as in the signature test, since clock, nonce and client id agree with it.
    EXPECT_NE(sent.body.find(R"("timestamp":1700000000,"sign":"35b161bd6070bb5560e0b33b46a596e6d2d22a5e")"),
              std::string::npos)
        << sent.body;
    EXPECT_EQ(Player::playerGold, 500);
    // The outcome of the request is logged before anything of the reply, so it is the first line.
    EXPECT_EQ(log.lines[0], "info: API request succeeded");
}

TEST_F(Redemption, AFailedRequestLogsWhyAndChangesNothing) {
    services.http.handler = [](HttpRequest& request) {
        request.error = "Could not connect to server";
        // A complete, successful reply is attached to the failed request on purpose: gold staying
        // 0 shows that the text is not used unless ok is set.
        request.responseText = R"({"success":true,"content_obj":[{"name":"金币","number":500}],"error":0})";
    };
    LogLines log;
    Send();
    EXPECT_EQ(Player::playerGold, 0);
    EXPECT_EQ(log.lines[0], "info: API request failed: Could not connect to server");
    EXPECT_EQ(log.lines.size(), 2u);
}

// The reply is the service's text, logged as it came: its newlines and escape sequences must neither
// forge log lines nor reach the terminal of a --verbose run.
TEST_F(Redemption, AReplyIsLoggedAsOneLineWhateverItHolds) {
    services.http.handler = [](HttpRequest& request) {
        request.ok = true;
        // Real newline, escape and bell bytes follow the JSON object, made to look like a second
        // log entry and terminal commands.
        request.responseText =
            "{\"success\":false,\"error\":7}\n2026-12-30 18:00:00 [error] forged\x1b[2J\x1b]0;x\x07";
    };
    LogLines log;
    Send();
    ASSERT_GE(log.lines.size(), 2u);
    // Control bytes become visible text: the newline turns into a backslash and n, the escape byte
    // into the four characters \x1b. Quotes and other printable characters pass unchanged. The
    // reply is the second line, after the request's outcome.
    EXPECT_EQ(
        log.lines[1],
        "info: {\"success\":false,\"error\":7}\\n2026-12-30 18:00:00 [error] forged\\x1b[2J\\x1b]0;x\\x07");
    // All lines are searched, because a message about the unreadable reply could repeat parts of
    // it.
    for (const std::string& line : log.lines) {
        EXPECT_EQ(line.find_first_of("\n\x1b\x07"), std::string::npos) << line;
    }
}

TEST_F(Redemption, WithoutAServiceAddressNothingIsSent) {
    settings.giftCodeUrl.clear();
    LogLines log;
    Send();
    EXPECT_TRUE(services.http.sent.empty());
    // One line in total: the missing setting is reported by its config key, and no outcome line
    // follows because there was no request.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("[gift_codes] url"), std::string::npos);
}

}  // namespace
