// A real HTTP or HTTPS server on 127.0.0.1 at a free port for the web client's tests:
// it serves on its own thread from Start until it goes.
#pragma once

#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

class LoopbackServer {
public:
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>(),
                            std::string scheme = "http");
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Routes go in before Start; Start throws if no port can be had.
    httplib::Server& Routes() { return *server; }
    void Start();

    // "scheme://127.0.0.1:port" followed by the path.
    std::string Url(const std::string& path) const;
    int Port() const { return port; }

private:
    std::unique_ptr<httplib::Server> server;
    std::string scheme;
    int port = -1;
    std::thread serving;
};
