// giftcode-service: a gift-code service for developing and testing the game's
// redemption screen on this computer. See README.md for its options and replies.
#include <CLI/CLI.hpp>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>

#include "giftcode-service/GiftCodeBook.h"
#include "giftcode-service/GiftCodeServer.h"
#include "giftcode-service/GiftCodeService.h"

namespace {

constexpr int DEFAULT_PORT = 8080;
// The client id of the game's development builds.
constexpr const char* DEFAULT_CLIENT_ID = "idlerpgdevclient01";

std::string Address(const std::string& host, int port) {
    bool ipv6 = host.find(':') != std::string::npos;
    return "http://" + (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

// Serves until SIGINT or SIGTERM. The signals are taken by sigwait on this thread,
// so the server's threads keep running untouched until Stop.
int Serve(GiftCodeServer& server, const sigset_t& stopSignals) {
    std::atomic<bool> failed = false;
    std::thread serving([&] {
        if (!server.Run()) {
            failed = true;
            kill(getpid(), SIGTERM);
        }
    });
    int received = 0;
    sigwait(&stopSignals, &received);
    server.Stop();
    serving.join();
    if (failed) {
        std::fprintf(stderr, "giftcode-service: the server stopped accepting connections\n");
        return 1;
    }
    std::fprintf(stderr, "giftcode-service: stopped\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Gift-code service for developing the idle RPG's redemption screen"};
    std::string codesPath;
    std::string host = "127.0.0.1";
    int port = DEFAULT_PORT;
    std::string clientId = DEFAULT_CLIENT_ID;
    app.add_option("--codes", codesPath, "TOML file of the gift codes and their rewards")->required();
    app.add_option("--port", port, "port to listen on; 0 picks a free one")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    app.add_option("--host", host, "address to listen on")->capture_default_str();
    app.add_option("--client-id", clientId, "the game's client id that requests must carry")
        ->check([](const std::string& id) {
            return id.empty() ? std::string("may not be empty") : std::string();
        })
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    std::unique_ptr<GiftCodeService> service;
    try {
        service = std::make_unique<GiftCodeService>(GiftCodeBook::Load(codesPath), clientId);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "giftcode-service: %s\n", error.what());
        return 1;
    }

    // A shell starts background jobs with SIGINT ignored, and an ignored signal never
    // reaches sigwait. Blocked before any server thread exists, so every thread inherits it.
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    GiftCodeServer server(*service);
    int bound = server.Bind(host, port);
    if (bound < 0) {
        std::fprintf(
            stderr,
            "giftcode-service: cannot listen on %s (port in use, or not an address of this computer)\n",
            Address(host, port).c_str());
        return 1;
    }
    std::printf("listening on %s\n", Address(host, bound).c_str());
    std::fflush(stdout);
    return Serve(server, stopSignals);
}
