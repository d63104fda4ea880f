/*
 * Runs the built service as a child process and talks to it over HTTP on the loopback address.
 * SetUp writes a codes file to a new temporary directory, starts the service and reads the port
 * from its first line of output; Post then sends requests there. Each test has a service of its
 * own, so a code redeemed in one test is not used up in another. The suites for refusals, signals
 * and start-up problems derive from the same fixture and add their parameters. ServiceProcess owns
 * the child and the read end of its pipe.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/CurlHttp.h"
#include "platform/PollUntilDone.h"
#include "tools/SignedRequest.h"

// POSIX leaves this declaration to the program; passing it on gives the child the same
// environment.
extern char** environ;

using ::testing::HasSubstr;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

const char* const REDEEM_PATH = "/api/v1.0/cdk/game/submit-simple";

// The built giftcode-service in a process of its own, its standard output on a pipe
// (and its standard error too, when asked). Every wait has a guard, so that a service
// that hangs fails the test instead of stopping it.
class ServiceProcess {
public:
    ServiceProcess(const std::vector<std::string>& arguments, bool captureErrors) {
        int ends[2];
        if (pipe(ends) != 0) {
            throw std::runtime_error("no pipe");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child carries out these actions in the order they are added, so the write end must
        // become its standard output before the original descriptors are closed.
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        if (captureErrors) {
            posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
        }
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        posix_spawn_file_actions_addclose(&actions, ends[1]);
        // argv points into these strings, so the list must be complete before the loop below and
        // must outlive the spawn.
        std::vector<std::string> words{GIFTCODE_SERVICE_PATH};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        int spawned = posix_spawn(&pid, GIFTCODE_SERVICE_PATH, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // A read reports the end of output only once every write end is closed, so ReadToEnd would
        // run into its time limit if this copy stayed open.
        close(ends[1]);
        output = ends[0];
        // The destructor doesn't run for an object whose constructor throws, so the read end is
        // closed here.
        if (spawned != 0) {
            close(output);
            throw std::runtime_error("cannot start " GIFTCODE_SERVICE_PATH);
        }
    }
    ~ServiceProcess() {
        // Stop sets pid to -1 once the child is gone, so one that a test has already stopped isn't
        // signalled again.
        if (pid > 0) {
            Stop(SIGKILL);
        }
        close(output);
    }

    // Reads output until a whole line or the end; false when the guard ran out.
    bool ReadLine(std::string& line) {
        return ReadUntil([&] { return text.find('\n') != std::string::npos; }, line);
    }
    bool ReadToEnd(std::string& all) {
        return ReadUntil([] { return false; }, all);
    }

    // Signals the service and waits for it; its exit status, or -1 if it didn't exit.
    int Stop(int signal) {
        // Signal 0 sends nothing, so Stop(0) just waits for a child that ends by itself.
        kill(pid, signal);
        auto giveUp = std::chrono::steady_clock::now() + 10s;
        int status = 0;
        // With WNOHANG the call returns 0 while the child still runs.
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > giveUp) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                pid = -1;
                return -1;
            }
            std::this_thread::sleep_for(1ms);
        }
        pid = -1;
        // A child killed by a signal has no exit status and gives -1, which tells it from one that
        // handled the signal and exited with 0.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    template <class Done>
    bool ReadUntil(Done done, std::string& into) {
        auto giveUp = std::chrono::steady_clock::now() + 10s;
        bool ended = false;
        while (!done() && !ended && std::chrono::steady_clock::now() < giveUp) {
            pollfd ready{output, POLLIN, 0};
            // The short wait brings the loop back to its time limit about every 100 ms, even when
            // the service prints nothing.
            if (poll(&ready, 1, 100) <= 0) {
                continue;
            }
            char buffer[4096];
            ssize_t got = read(output, buffer, sizeof buffer);
            // Zero is the end of the output and a negative result an error; both stop the reading.
            ended = got <= 0;
            text.append(buffer, got > 0 ? got : 0);
        }
        // The text is not used up: a second ReadLine would give the first line again, and
        // ReadToEnd includes lines already returned. The newline itself is left out.
        into = text.substr(0, done() ? text.find('\n') : std::string::npos);
        return done() || ended;
    }

    pid_t pid = -1;
    int output = -1;
    std::string text;
};

const char* const CODES = R"(
[ONCE]
once_per_character = true
rewards = [{ name = "金币", number = 500 }, { name = "升星石", number = 3 }]
)";

class GiftCodeServiceProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "giftcode-service-test-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real directory name
        // afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the service starts.
        std::ofstream(dir / "codes.toml") << CODES;
        // Port 0 lets the system pick a free port, so tests running side by side don't collide.
        service = std::make_unique<ServiceProcess>(
            std::vector<std::string>{"--codes", (dir / "codes.toml").string(), "--port", "0"}, false);
        std::string line;
        ASSERT_TRUE(service->ReadLine(line));
        const std::string prefix = "listening on http://127.0.0.1:";
        ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
        port = std::stoi(line.substr(prefix.size()));
    }
    void TearDown() override {
        service.reset();
        fs::remove_all(dir);
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    std::shared_ptr<HttpRequest> Post(const std::string& body, const std::string& path = REDEEM_PATH) {
        auto request = http.Post(Url(path), body, {{"Content-Type", "application/json"}});
        // EXPECT, because ASSERT works only in functions that return void.
        EXPECT_TRUE(PollUntilDone(http, {request}));
        return request;
    }

    // Signed now, as the game signs it.
    static SignedRequest Now() {
        SignedRequest request;
        // The time must be current: the StaleTimestamp case, 1000 seconds behind, is refused with
        // error 4.
        request.timestamp = static_cast<int64_t>(std::time(nullptr));
        return request;
    }

    fs::path dir;
    std::unique_ptr<ServiceProcess> service;
    int port = 0;
    CurlHttp http;
};

TEST_F(GiftCodeServiceProcessTest, AGoodCodeGrantsItsRewardsOncePerCharacter) {
    SignedRequest request = Now();
    auto granted = Post(request.Json());
    EXPECT_TRUE(granted->ok) << granted->error;
    EXPECT_EQ(
        granted->responseText,
        R"({"success":true,"content_obj":[{"name":"金币","number":500},{"name":"升星石","number":3}],"error":0})");
    auto again = Post(request.Json());
    EXPECT_TRUE(again->ok) << "a refusal still arrives as a reply";
    EXPECT_EQ(again->responseText, R"({"success":false,"error":6})");
    // The limit counts per character, so another one can still redeem the same code.
    request.characterId = "987654321";
    EXPECT_THAT(Post(request.Json())->responseText, HasSubstr(R"("success":true)"));
}

// Each case changes one field of an otherwise good request. A plain function pointer holds the
// change, so its lambda can't capture anything.
struct RefusalCase {
    const char* name;
    void (*change)(SignedRequest&);
    const char* reply;
};

class GiftCodeServiceRefusalTest : public GiftCodeServiceProcessTest,
                                   public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(GiftCodeServiceRefusalTest, AnswersWithItsErrorCode) {
    SignedRequest request = Now();
    GetParam().change(request);
    auto refused = Post(request.Json());
    EXPECT_TRUE(refused->ok) << refused->error;
    EXPECT_EQ(refused->responseText, GetParam().reply);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, GiftCodeServiceRefusalTest,
    ::testing::Values(RefusalCase{"UnknownCode", [](SignedRequest& r) { r.giftCode = "NOPE"; },
                                  R"({"success":false,"error":5})"},
                      RefusalCase{"BadSignature", [](SignedRequest& r) { r.sign = std::string(40, '0'); },
                                  R"({"success":false,"error":3})"},
                      RefusalCase{"StaleTimestamp", [](SignedRequest& r) { r.timestamp -= 1000; },
                                  R"({"success":false,"error":4})"},
                      RefusalCase{"OtherClient", [](SignedRequest& r) { r.clientId = "someoneelsesclient"; },
                                  R"({"success":false,"error":2})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GiftCodeServiceProcessTest, AMalformedBodyAndAnotherPathAreRefused) {
    EXPECT_EQ(Post("{\"gift_code\":")->responseText, R"({"success":false,"error":1})");
    // The body is a good one, so only the path can cause the 404.
    auto elsewhere = Post(Now().Json(), "/api/v1.0/cdk/game/submit");
    EXPECT_FALSE(elsewhere->ok);
    EXPECT_EQ(elsewhere->status, 404);
    // JSON allows leading spaces, so only the size of this body can cause the 413.
    auto oversized = Post(std::string(64 * 1024, ' ') + Now().Json());
    EXPECT_EQ(oversized->status, 413);
}

class GiftCodeServiceStopTest : public GiftCodeServiceProcessTest,
                                public ::testing::WithParamInterface<int> {};

TEST_P(GiftCodeServiceStopTest, StopsCleanlyOnTheSignal) {
    EXPECT_EQ(service->Stop(GetParam()), 0);
    // Post also expects the request to complete, so a refused connection has to end it with ok
    // false and not leave it open.
    EXPECT_FALSE(Post(Now().Json())->ok) << "nothing listens any more";
}

INSTANTIATE_TEST_SUITE_P(Signals, GiftCodeServiceStopTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) {
                             return std::string(info.param == SIGTERM ? "Sigterm" : "Sigint");
                         });

struct StartUpCase {
    const char* name;
    std::vector<std::string> arguments;  // "{dir}" and "{port}" stand for the running service's
    const char* message;
};

class GiftCodeServiceStartUpTest : public GiftCodeServiceProcessTest,
                                   public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(GiftCodeServiceStartUpTest, EndsWithAMessageAndAFailureStatus) {
    std::ofstream(dir / "bad.toml") << "[A]\nonce_per_character = true\nreward = []\n";
    std::vector<std::string> arguments = GetParam().arguments;
    for (std::string& argument : arguments) {
        // The 5 is the length of "{dir}", which may be followed by a file name; "{port}" has to be
        // the whole argument.
        if (auto at = argument.find("{dir}"); at != std::string::npos) {
            argument.replace(at, 5, dir.string());
        }
        if (argument == "{port}") {
            argument = std::to_string(port);
        }
    }
    // The fixture's own service keeps running beside this one and holds the port that PortInUse
    // asks for.
    ServiceProcess refused(arguments, true);
    std::string output;
    // The output ends when the process does, so a service that started after all would fail here
    // at the time limit.
    ASSERT_TRUE(refused.ReadToEnd(output));
    EXPECT_THAT(output, HasSubstr(GetParam().message));
    // Above 0 rules out both a successful exit and the -1 of a death by signal.
    EXPECT_GT(refused.Stop(0), 0);
}

// Port numbers have 16 bits, so 70000 lies beyond the highest, 65535.
INSTANTIATE_TEST_SUITE_P(
    Problems, GiftCodeServiceStartUpTest,
    ::testing::Values(
        StartUpCase{"NoCodesOption", {"--port", "0"}, "--codes is required"},
        StartUpCase{"MissingCodesFile", {"--codes", "{dir}/missing.toml"}, "cannot read the codes file"},
        StartUpCase{"MistakeInCodesFile",
                    {"--codes", "{dir}/bad.toml", "--port", "0"},
                    "bad.toml:3: gift code \"A\" has an unknown key \"reward\""},
        StartUpCase{"PortInUse", {"--codes", "{dir}/codes.toml", "--port", "{port}"}, "cannot listen on"},
        StartUpCase{"PortOutOfRange", {"--codes", "{dir}/codes.toml", "--port", "70000"}, "--port"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
