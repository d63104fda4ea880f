/*
 * Redeems gift codes from raw JSON text at a fixed current time and compares the error value and,
 * in several tests, the exact reply text. Each test makes its own service from the same two-entry
 * code book, so it starts with nothing redeemed. Bodies come from SignedRequest, whose defaults
 * form a request that is granted for ONCE; a test changes a field, or the finished text, before
 * sending it. Refusals share one parameterised test, while grants, repeats, racing threads and the
 * edges of the time window have their own.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "giftcode-service/GiftCodeService.h"
#include "giftcode-service/GiftCodeSign.h"
#include "tools/SignedRequest.h"

namespace {

// Equal to SignedRequest's default timestamp, so an unchanged request is zero seconds away from
// the time handed to Redeem.
constexpr int64_t NOW = 1700000000;

// ONCE is SignedRequest's default code and has two rewards, so their order can be checked. The
// expected replies repeat these names and numbers; change both together.
const char* const CODES = R"(
[ONCE]
once_per_character = true
rewards = [{ name = "金币", number = 500 }, { name = "升星石", number = 3 }]

[MANY]
once_per_character = false
rewards = [{ name = "全掉落系数", number = 2 }]
)";

// The client id must equal SignedRequest's default clientId, or the requests meant to be granted
// would be refused as UnknownClient.
GiftCodeService MakeService() {
    return GiftCodeService(GiftCodeBook::Parse(CODES, "codes.toml"), "idlerpgdevclient01");
}

TEST(GiftCodeSign, IsTheSha1OfTimestampNonceAndClientInLowerCaseHex) {
    // sha1("1700000000ABCDEidlerpgdevclient01"), worked out apart from this code.
    EXPECT_EQ(GiftCodeSign(1700000000, "ABCDE", "idlerpgdevclient01"),
              "35b161bd6070bb5560e0b33b46a596e6d2d22a5e");
    EXPECT_EQ(GiftCodeSign(-5, "", ""), "740f5849a5ca4bbed4d445ec762b06967025d7a2") << "sha1(\"-5\")";
}

TEST(GiftCodeService, AGoodCodeIsGrantedWithItsRewardsInOrder) {
    GiftCodeService service = MakeService();
    GiftCodeReply reply = service.Redeem(SignedRequest{}.Json(), NOW);
    EXPECT_EQ(reply.error, GiftCodeError::None);
    EXPECT_EQ(
        reply.body,
        R"({"success":true,"content_obj":[{"name":"金币","number":500},{"name":"升星石","number":3}],"error":0})");
}

TEST(GiftCodeService, AOncePerCharacterCodeIsRefusedToTheSameCharacterOnly) {
    GiftCodeService service = MakeService();
    SignedRequest first;
    SignedRequest other;
    // Only the character changes, so the grant at the end shows that a redemption is remembered
    // per character and not per code alone.
    other.characterId = "987654321";
    EXPECT_EQ(service.Redeem(first.Json(), NOW).error, GiftCodeError::None);
    GiftCodeReply again = service.Redeem(first.Json(), NOW);
    EXPECT_EQ(again.error, GiftCodeError::AlreadyRedeemed);
    EXPECT_EQ(again.body, R"({"success":false,"error":6})");
    EXPECT_EQ(service.Redeem(other.Json(), NOW).error, GiftCodeError::None);
}

TEST(GiftCodeService, AManyTimesCodeIsGrantedEveryTime) {
    GiftCodeService service = MakeService();
    SignedRequest request;
    request.giftCode = "MANY";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(service.Redeem(request.Json(), NOW).body,
                  R"({"success":true,"content_obj":[{"name":"全掉落系数","number":2}],"error":0})");
    }
}

TEST(GiftCodeService, RequestsRacingForTheSameCodeGrantItOnce) {
    GiftCodeService service = MakeService();
    std::string body = SignedRequest{}.Json();
    // Threads may add to this at the same moment; a plain int would be a data race.
    std::atomic<int> granted = 0;
    std::vector<std::thread> servers;
    for (int i = 0; i < 8; ++i) {
        servers.emplace_back([&] {
            if (service.Redeem(body, NOW).error == GiftCodeError::None) {
                ++granted;
            }
        });
    }
    // Joining makes the count final before it is compared, and keeps service and body, captured by
    // reference, alive for as long as the threads use them.
    for (auto& server : servers) {
        server.join();
    }
    EXPECT_EQ(granted, 1);
}

TEST(GiftCodeService, TheTimestampMayBeFiveMinutesEitherWay) {
    // Both ends are inclusive: an offset of exactly the window is granted, while the refusal cases
    // at 301 seconds are stale.
    for (int64_t offset :
         {-GiftCodeService::TIMESTAMP_WINDOW_SECONDS, GiftCodeService::TIMESTAMP_WINDOW_SECONDS}) {
        // A new service for each offset, because the second request is for the same character and
        // ONCE would be refused as AlreadyRedeemed.
        GiftCodeService service = MakeService();
        SignedRequest request;
        request.timestamp = NOW + offset;
        EXPECT_EQ(service.Redeem(request.Json(), NOW).error, GiftCodeError::None) << offset;
    }
}

// The name becomes the suffix of the test's name, so it must be unique in the list and made of
// letters, digits or underscores.
struct RefusalCase {
    const char* name;
    std::string body;
    GiftCodeError error;
};

// The change is made before Json() signs the request, so the sign fits the changed fields unless
// the change sets one itself. A plain function pointer accepts only lambdas without captures.
SignedRequest With(void (*change)(SignedRequest&)) {
    SignedRequest request;
    change(request);
    return request;
}

class GiftCodeRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(GiftCodeRefusalTest, IsAnsweredWithItsOwnErrorCode) {
    GiftCodeService service = MakeService();
    GiftCodeReply reply = service.Redeem(GetParam().body, NOW);
    EXPECT_EQ(reply.error, GetParam().error) << reply.summary;
    // The number in the reply is the enum's own value, so renumbering GiftCodeError changes what
    // callers receive.
    EXPECT_EQ(reply.body,
              R"({"success":false,"error":)" + std::to_string(static_cast<int>(GetParam().error)) + "}");
}

// The body of a good request with one piece of its text changed.
std::string Edited(const std::string& from, const std::string& to) {
    // Works on finished text, so the sign is not made again. The text looked for must occur in the
    // body: otherwise find gives npos and replace throws std::out_of_range.
    std::string body = SignedRequest{}.Json();
    return body.replace(body.find(from), from.size(), to);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, GiftCodeRefusalTest,
    ::testing::Values(
        RefusalCase{"NotJson", "gift code please", GiftCodeError::MalformedRequest},
        RefusalCase{"NotAnObject", "[1,2]", GiftCodeError::MalformedRequest},
        RefusalCase{"WithoutSign",
                    Edited(",\"sign\":\"" + GiftCodeSign(NOW, "ABCDE", "idlerpgdevclient01") + "\"", ""),
                    GiftCodeError::MalformedRequest},
        RefusalCase{"TimestampAsText", Edited("1700000000", "\"1700000000\""),
                    GiftCodeError::MalformedRequest},
        RefusalCase{"CodeNotAText", Edited("\"ONCE\"", "123"), GiftCodeError::MalformedRequest},
        RefusalCase{"InvalidUtf8", With([](SignedRequest& r) { r.giftCode = "\xff\xfe"; }).Json(),
                    GiftCodeError::MalformedRequest},
        RefusalCase{"OtherClient", With([](SignedRequest& r) { r.clientId = "someoneelsesclient"; }).Json(),
                    GiftCodeError::UnknownClient},
        RefusalCase{"SignOfAnotherNonce", With([](SignedRequest& r) {
                                              r.sign = GiftCodeSign(r.timestamp, "ZZZZZ", r.clientId);
                                          }).Json(),
                    GiftCodeError::BadSignature},
        RefusalCase{"SignInUpperCase", With([](SignedRequest& r) {
                                           // The good request's digest with only its letters' case
                                           // changed, so the comparison has to be case-sensitive.
                                           r.sign = "35B161BD6070BB5560E0B33B46A596E6D2D22A5E";
                                       }).Json(),
                    GiftCodeError::BadSignature},
        RefusalCase{"FiveMinutesAndASecondOld",
                    With([](SignedRequest& r) { r.timestamp = NOW - 301; }).Json(),
                    GiftCodeError::StaleTimestamp},
        RefusalCase{"FiveMinutesAndASecondAhead",
                    With([](SignedRequest& r) { r.timestamp = NOW + 301; }).Json(),
                    GiftCodeError::StaleTimestamp},
        RefusalCase{"FarInThePast", With([](SignedRequest& r) { r.timestamp = INT64_MIN; }).Json(),
                    GiftCodeError::StaleTimestamp},
        RefusalCase{"UnknownCode", With([](SignedRequest& r) { r.giftCode = "NOPE"; }).Json(),
                    GiftCodeError::UnknownCode},
        RefusalCase{"CodeInAnotherCase", With([](SignedRequest& r) { r.giftCode = "once"; }).Json(),
                    GiftCodeError::UnknownCode}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
