/*
 * Drives CurlHttp against real servers on the loopback interface and checks how each request ends.
 * Post returns a shared request at once, and the request moves forward only while the client is
 * polled, by PollUntil, PollUntilDone or a ticking scene. The server's handlers run on threads of
 * their own, so a Gate holds them back and reports when they were reached. Requests with a
 * forbidden address or header must fail inside Post, which those tests show by never polling.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/Scene.h"
#include "core/Services.h"
#include "platform/CurlHttp.h"
#include "platform/LoopbackServer.h"
#include "platform/PollUntilDone.h"

using ::testing::HasSubstr;
using namespace std::chrono_literals;

namespace {

// The number of requests the /together route waits for. Each waiting handler occupies a server
// thread, so the thread pool has to be larger than this.
constexpr int IN_FLIGHT = 16;

// Holds server handlers until the test lets them go. Its guard lets them go by itself,
// so that a failing test still ends.
class Gate {
public:
    // Wakes all waiters, because threads waiting for an arrival and threads waiting for the
    // opening share one condition variable.
    void Arrive() {
        std::lock_guard lock(mutex);
        ++arrived;
        changed.notify_all();
    }
    int Arrived() {
        std::lock_guard lock(mutex);
        return arrived;
    }
    // False when the guard ran out first.
    bool WaitUntilOpen() {
        // The predicate is tested before the first wait, so a gate that was opened earlier lets
        // the handler through at once.
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 10s, [this] { return open; });
    }
    bool WaitUntilArrived(int count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 10s, [&] { return arrived >= count; });
    }
    // The gate stays open afterwards, so later arrivals don't wait either.
    void Open() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    int arrived = 0;
    bool open = false;
};

// What the echo route saw of a request.
struct Seen {
    std::string body;
    httplib::Headers headers;
};

class CurlHttpTest : public ::testing::Test {
protected:
    // The routes and the thread pool are set up before Start, since the server begins answering
    // from there on.
    void SetUp() override {
        httplib::Server& routes = server.Routes();
        // The server takes ownership of the pool. Two threads more than IN_FLIGHT keep some free
        // while the /together handlers all block.
        routes.new_task_queue = [] { return new httplib::ThreadPool(IN_FLIGHT + 2); };
        routes.Post("/echo", [this](const httplib::Request& request, httplib::Response& response) {
            // Handlers can run at the same time on different server threads, so the list needs a
            // lock.
            std::lock_guard lock(seenLock);
            seen.push_back({request.body, request.headers});
            response.set_content("收到：" + request.body, "text/plain; charset=utf-8");
        });
        routes.Post(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            response.status = std::stoi(request.matches[1]);
            response.set_content("状态 " + std::string(request.matches[1]), "text/plain; charset=utf-8");
        });
        routes.Post("/hold", [this](const httplib::Request&, httplib::Response& response) {
            // Reports the arrival before blocking, so a test can tell that the request has reached
            // the server while it is still unanswered. The answer's text shows whether the gate or
            // the time limit ended the wait.
            gate.Arrive();
            response.set_content(gate.WaitUntilOpen() ? "released" : "gave up", "text/plain");
        });
        routes.Post("/together", [this](const httplib::Request& request, httplib::Response& response) {
            gate.Arrive();
            // Answers once all IN_FLIGHT requests are here. The body is sent back so that each
            // answer can be matched to its request.
            bool allThere = gate.WaitUntilArrived(IN_FLIGHT);
            response.set_content(request.body + (allThere ? " together" : " alone"), "text/plain");
        });
        routes.Post("/large", [](const httplib::Request&, httplib::Response& response) {
            // One byte over the limit, the smallest answer that must be rejected.
            response.set_content(std::string(CurlHttp::MAX_RESPONSE_BYTES + 1, 'x'), "text/plain");
        });
        server.Start();
    }
    // Members are destroyed after this, and stopping the server waits for its handlers. Without
    // opening the gate, a held handler would block that for up to 10 seconds.
    void TearDown() override { gate.Open(); }

    Gate gate;  // before the server, which stops first and needs its handlers let go
    LoopbackServer server;
    std::mutex seenLock;
    std::vector<Seen> seen;
};

TEST_F(CurlHttpTest, APostDeliversItsBodyAndHeadersAndKeepsTheAnswer) {
    CurlHttp http;
    // Contains an escaped quote and multi-byte characters, so any re-encoding or wrong length on
    // the way would show in the echo.
    std::string body = R"({"gift_code":"带\"引号","n":1})";
    auto request = http.Post(server.Url("/echo"), body,
                             {{"Content-Type", "application/json"}, {"X-Client", "idle-rpg"}});
    EXPECT_FALSE(request->IsDone()) << "the answer comes in a later frame";
    ASSERT_TRUE(PollUntilDone(http, {request}));

    EXPECT_TRUE(request->ok) << request->error;
    EXPECT_EQ(request->status, 200);
    EXPECT_EQ(request->error, "");
    EXPECT_EQ(request->responseText, "收到：" + body);
    // Also proves that the body was sent once, and guards the index below.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].body, body);
    const httplib::Headers& headers = seen[0].headers;
    ASSERT_EQ(headers.count("Content-Type"), 1u);
    EXPECT_EQ(headers.find("Content-Type")->second, "application/json");
    ASSERT_EQ(headers.count("X-Client"), 1u);
    EXPECT_EQ(headers.find("X-Client")->second, "idle-rpg");
    // libcurl can add an Expect header of its own to a POST, and none may reach the server.
    EXPECT_EQ(headers.count("Expect"), 0u);
}

TEST_F(CurlHttpTest, LoopbackNamesReachTheServer) {
    CurlHttp http;
    std::string byName = "http://localhost:" + std::to_string(server.Port()) + "/echo";
    auto viaName = http.Post(byName, "a", {});
    auto viaAddress = http.Post(server.Url("/echo"), "b", {});
    ASSERT_TRUE(PollUntilDone(http, {viaName, viaAddress}));
    EXPECT_TRUE(viaName->ok) << viaName->error;
    EXPECT_TRUE(viaAddress->ok) << viaAddress->error;
}

TEST_F(CurlHttpTest, PlainHttpGoesStraightToThisComputerEvenWithAProxySet) {
    LoopbackServer proxy;
    // Counted on the proxy's server thread and read on the test's, hence atomic.
    std::atomic<int> proxied = 0;
    proxy.Routes().Post(".*", [&](const httplib::Request&, httplib::Response& response) {
        ++proxied;
        response.set_content("proxy", "text/plain");
    });
    proxy.Start();
    std::string proxyUrl = proxy.Url("");
    // Set before the client exists and sends, because libcurl takes its proxy from these
    // environment variables.
    setenv("http_proxy", proxyUrl.c_str(), 1);
    setenv("ALL_PROXY", proxyUrl.c_str(), 1);
    CurlHttp http;
    auto request = http.Post(server.Url("/echo"), "{}", {});
    bool done = PollUntilDone(http, {request});
    // Cleared before the first ASSERT, which could leave the test early and let the proxy settings
    // leak into later tests.
    unsetenv("http_proxy");
    unsetenv("ALL_PROXY");
    ASSERT_TRUE(done);
    EXPECT_EQ(request->responseText, "收到：{}");
    // The echoed text shows where the answer came from, and the count shows that the proxy wasn't
    // contacted at all.
    EXPECT_EQ(proxied, 0);
}

struct StatusCase {
    const char* name;
    int status;
    bool ok;
};

// CurlHttpTest is already a testing::Test, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class CurlHttpStatusTest : public CurlHttpTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(CurlHttpStatusTest, AStatusOf400OrMoreFailsAndKeepsTheAnswer) {
    CurlHttp http;
    std::string status = std::to_string(GetParam().status);
    auto request = http.Post(server.Url("/status/" + status), "{}", {});
    ASSERT_TRUE(PollUntilDone(http, {request}));
    // An HTTP error still delivers a complete answer, so ok turns false while status and text are
    // kept. 201 is among the cases so that success isn't tied to 200 alone.
    EXPECT_EQ(request->ok, GetParam().ok) << request->error;
    EXPECT_EQ(request->status, GetParam().status);
    EXPECT_EQ(request->responseText, "状态 " + status);
    if (GetParam().ok) {
        EXPECT_EQ(request->error, "");
    } else {
        EXPECT_THAT(request->error, HasSubstr(status));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, CurlHttpStatusTest,
    ::testing::Values(StatusCase{"Ok200", 200, true}, StatusCase{"Created201", 201, true},
                      StatusCase{"BadRequest400", 400, false}, StatusCase{"NotFound404", 404, false},
                      StatusCase{"ServerError500", 500, false}, StatusCase{"Unavailable503", 503, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A loopback port that is bound but never listened on: connecting to it is refused.
class RefusingPort {
public:
    // The address is zeroed, so bind gets port 0 and the system picks a free one, which
    // getsockname then reads back. Holding the socket keeps other programs from taking the port
    // during the test.
    RefusingPort() : socket(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(socket, reinterpret_cast<sockaddr*>(&address), length);
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~RefusingPort() { ::close(socket); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/x"; }

private:
    int socket;
    int port = 0;
};

// Needs no server, so it is a plain TEST in a suite of its own, as googletest doesn't allow TEST
// and TEST_F in the same suite.
TEST(CurlHttp, ARefusedConnectionFailsWithCurlsReason) {
    RefusingPort nobody;
    CurlHttp http;
    auto request = http.Post(nobody.Url(), "{}", {});
    ASSERT_TRUE(PollUntilDone(http, {request}));
    EXPECT_FALSE(request->ok);
    // No HTTP answer ever came, so the status stays 0.
    EXPECT_EQ(request->status, 0);
    EXPECT_THAT(request->error, HasSubstr("connect"));
    EXPECT_EQ(request->responseText, "");
}

TEST_F(CurlHttpTest, ARequestWithNoAnswerInTimeFailsAsTimedOut) {
    // Far below the gate's 10 seconds, so the client gives up first.
    CurlHttp http(200ms);
    auto request = http.Post(server.Url("/hold"), "{}", {});
    ASSERT_TRUE(PollUntilDone(http, {request}));
    EXPECT_FALSE(request->ok);
    EXPECT_THAT(request->error, HasSubstr("timed out"));
    // Rules out a failed connection as the cause of the error.
    EXPECT_EQ(gate.Arrived(), 1) << "the server had the request and never answered";
}

TEST_F(CurlHttpTest, PollNeverWaitsForAnAnswer) {
    CurlHttp http;
    auto request = http.Post(server.Url("/hold"), "{}", {});
    // Makes sure the request is being held by the server before the polls below, so an answer
    // really is outstanding.
    ASSERT_TRUE(PollUntil(http, [&] { return gate.Arrived() == 1; }));
    // Were Poll to wait for the answer, these would only return once the server's
    // guard gave up, and the answer would then say so.
    for (int frame = 0; frame < 5; ++frame) {
        http.Poll();
    }
    EXPECT_FALSE(request->IsDone());
    gate.Open();
    ASSERT_TRUE(PollUntilDone(http, {request}));
    EXPECT_EQ(request->responseText, "released");
}

TEST_F(CurlHttpTest, ManyRequestsAreInFlightAtOnceAndEachGetsItsOwnAnswer) {
    CurlHttp http;
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (int i = 0; i < IN_FLIGHT; ++i) {
        // Nothing is polled until all the requests are posted. If the client sent them one after
        // another, the first handler would wait in vain for the rest and answer "alone".
        requests.push_back(http.Post(server.Url("/together"), std::to_string(i), {}));
    }
    ASSERT_TRUE(PollUntilDone(http, requests));
    for (int i = 0; i < IN_FLIGHT; ++i) {
        EXPECT_TRUE(requests[i]->ok) << requests[i]->error;
        EXPECT_EQ(requests[i]->responseText, std::to_string(i) + " together")
            << "the server answers only once it holds every request";
    }
}

TEST_F(CurlHttpTest, ClosingTheClientFailsWhatIsStillInFlight) {
    std::vector<std::shared_ptr<HttpRequest>> requests;
    {
        // The inner scope destroys the client while the shared pointers outside keep the requests
        // alive for checking.
        CurlHttp http;
        requests.push_back(http.Post(server.Url("/hold"), "sent", {}));
        ASSERT_TRUE(PollUntil(http, [&] { return gate.Arrived() == 1; }));
        // Posted after the last poll, so the client's end is tested for a request held by the
        // server and for one that no poll has touched.
        requests.push_back(http.Post(server.Url("/hold"), "never polled", {}));
    }
    for (const auto& request : requests) {
        EXPECT_TRUE(request->IsDone());
        EXPECT_FALSE(request->ok);
        EXPECT_THAT(request->error, HasSubstr("abandoned"));
    }
}

TEST_F(CurlHttpTest, AnOversizedAnswerFailsInsteadOfFillingMemory) {
    CurlHttp http;
    auto request = http.Post(server.Url("/large"), "{}", {});
    ASSERT_TRUE(PollUntilDone(http, {request}));
    EXPECT_FALSE(request->ok);
    EXPECT_THAT(request->error, HasSubstr("larger than"));
    // Whatever part of the answer is kept must stay within the limit too.
    EXPECT_LE(request->responseText.size(), CurlHttp::MAX_RESPONSE_BYTES);
}

// reason is a piece of the expected error text, so a request refused on other grounds fails the
// test.
struct RefusedCase {
    const char* name;
    std::string url;
    HttpHeaders headers;
    const char* reason;
};

class CurlHttpRefusalTest : public ::testing::TestWithParam<RefusedCase> {};

// Never polled: a request that reached the network would still be waiting, not done.
TEST_P(CurlHttpRefusalTest, FailsAtOnceWithoutSending) {
    CurlHttp http;
    auto request = http.Post(GetParam().url, "{}", GetParam().headers);
    ASSERT_TRUE(request->IsDone());
    EXPECT_FALSE(request->ok);
    EXPECT_EQ(request->status, 0);
    EXPECT_THAT(request->error, HasSubstr(GetParam().reason));
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, CurlHttpRefusalTest,
    ::testing::Values(
        RefusedCase{"PlainHttpToAPublicName", "http://example.com/api", {}, "refused plain http"},
        RefusedCase{"PlainHttpToAPrivateAddress", "http://10.1.2.3:8080/api", {}, "refused plain http"},
        RefusedCase{
            "NameThatStartsLikeLoopback", "http://127.0.0.1.example.com/api", {}, "refused plain http"},
        RefusedCase{"LoopbackAsTheUserName", "http://127.0.0.1@example.com/api", {}, "refused plain http"},
        RefusedCase{
            "NameThatStartsLikeLocalhost", "http://localhost.example.com/api", {}, "refused plain http"},
        RefusedCase{"FileScheme", "file:///etc/passwd", {}, "unsupported URL scheme"},
        RefusedCase{"FtpToLoopback", "ftp://127.0.0.1/api", {}, "unsupported URL scheme"},
        RefusedCase{"NotAnAddress", "not an address", {}, "invalid URL"},
        RefusedCase{"EmptyAddress", "", {}, "invalid URL"},
        RefusedCase{"HeaderValueWithALineBreak",
                    "http://127.0.0.1:1/api",
                    {{"X-A", "1\r\nX-Forged: 2"}},
                    "invalid request header"},
        RefusedCase{
            "HeaderNameWithAColon", "http://127.0.0.1:1/api", {{"X:A", "1"}}, "invalid request header"},
        RefusedCase{"EmptyHeaderName", "http://127.0.0.1:1/api", {{"", "1"}}, "invalid request header"}),
    [](const auto& info) { return std::string(info.param.name); });

// The first string names the case and the second is the address.
class CurlHttpAcceptedAddressTest : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

// Also never polled: the client is closed before anything goes out.
TEST_P(CurlHttpAcceptedAddressTest, IsOnItsWay) {
    CurlHttp http;
    auto request = http.Post(GetParam().second, "{}", {});
    EXPECT_FALSE(request->IsDone()) << request->error;
}

INSTANTIATE_TEST_SUITE_P(Addresses, CurlHttpAcceptedAddressTest,
                         ::testing::Values(std::pair{"HttpsToAnyHost", "https://giftcode.example/api"},
                                           std::pair{"Loopback", "http://127.0.0.1:1/api"},
                                           std::pair{"AnyLoopbackAddress", "http://127.8.9.10:1/api"},
                                           std::pair{"Localhost", "http://localhost:1/api"},
                                           std::pair{"Ipv6Loopback", "http://[::1]:1/api"},
                                           std::pair{"UpperCaseScheme", "HTTP://127.0.0.1:1/api"}),
                         [](const auto& info) { return std::string(info.param.first); });

// Sends a request from a coroutine and records the answer and the thread on which the coroutine
// resumed.
class Redeemer : public Component {
public:
    // Takes url by value, so the string lives in the coroutine's own frame and not in a temporary
    // of the caller.
    Routine Send(std::string url) {
        auto request = GetServices().http->Post(std::move(url), "{}", {});
        // Suspends here until the request is done. The shared pointer in the coroutine's frame
        // keeps the request alive meanwhile.
        co_await WaitFor{request};
        answer = request->responseText;
        resumedOn = std::this_thread::get_id();
    }

    std::string answer;
    std::thread::id resumedOn;
};

TEST_F(CurlHttpTest, ARoutineWaitingOnARequestResumesInAFrameOnTheMainThread) {
    CurlHttp http;
    Services services;
    // Has to be set before the coroutine starts, as Send fetches the client from the services.
    services.http = &http;
    // Declared after the client and the services, so the scene and its coroutines are destroyed
    // before what they use.
    Scene scene(services);
    auto& redeemer = scene.CreateObject("redeemer").AddComponent<Redeemer>();
    redeemer.StartCoroutine(redeemer.Send(server.Url("/echo")));
    auto giveUp = std::chrono::steady_clock::now() + 10s;
    // The test never polls the client itself, so Tick has to move the request and resume the
    // coroutine. The deadline ends the loop if no answer comes, and the checks below then fail.
    while (redeemer.answer.empty() && std::chrono::steady_clock::now() < giveUp) {
        scene.Tick(0.016f);
        // Gives the server's thread time to answer between frames.
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(redeemer.answer, "收到：{}");
    EXPECT_EQ(redeemer.resumedOn, std::this_thread::get_id());
}

}  // namespace
