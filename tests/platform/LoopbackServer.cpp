/*
 * Binding comes before the thread starts, so the port is already known when Start returns and Url
 * can be used at once.
 */
#include "platform/LoopbackServer.h"

#include <chrono>
#include <stdexcept>

LoopbackServer::LoopbackServer(std::unique_ptr<httplib::Server> made, std::string urlScheme)
    : server(std::move(made)), scheme(std::move(urlScheme)) {}

LoopbackServer::~LoopbackServer() {
    // Without a thread, because Start was not called or threw, there is nothing to stop or join.
    if (serving.joinable()) {
        server->stop();
        serving.join();
    }
}

void LoopbackServer::Start() {
    port = server->bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        throw std::runtime_error("no free port on 127.0.0.1");
    }
    serving = std::thread([this] { server->listen_after_bind(); });
    // The socket already listens; waiting for the accept loop keeps a quick stop from
    // racing its start.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // After five seconds Start returns without an error, even if the accept loop is not running
    // yet.
    while (!server->is_running() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::string LoopbackServer::Url(const std::string& path) const {
    return scheme + "://127.0.0.1:" + std::to_string(port) + path;
}
