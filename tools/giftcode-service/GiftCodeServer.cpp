#include "giftcode-service/GiftCodeServer.h"

#include <sys/socket.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

GiftCodeServer::GiftCodeServer(GiftCodeService& rules) : service(rules) {
    // httplib's own choice, SO_REUSEPORT, would let a second service share the port
    // unnoticed; SO_REUSEADDR only lets a restart take it back at once.
    server.set_socket_options([](socket_t socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    server.set_payload_max_length(MAX_REQUEST_BYTES);
    server.Post(REDEEM_PATH, [this](const httplib::Request& request, httplib::Response& response) {
        Answer(request, response);
    });
}

int GiftCodeServer::Bind(const std::string& host, int port) {
    if (port == 0) {
        return server.bind_to_any_port(host);
    }
    return server.bind_to_port(host, port) ? port : -1;
}

bool GiftCodeServer::Run() {
    bool served = server.listen_after_bind();
    finished = true;
    return served;
}

void GiftCodeServer::Stop() {
    // httplib ignores a stop that comes before its accept loop has begun, and a signal
    // can come that early.
    while (!server.is_running() && !finished) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    server.stop();
}

void GiftCodeServer::Answer(const httplib::Request& request, httplib::Response& response) {
    GiftCodeReply reply = service.Redeem(request.body, static_cast<int64_t>(std::time(nullptr)));
    // Refusals are answered with 200 too: the game reads the error code only from a
    // reply that arrived, and shows it to the developer in its log.
    response.set_content(reply.body, "application/json");
    std::fprintf(stderr, "giftcode-service: %s: %s\n", request.remote_addr.c_str(), reply.summary.c_str());
}
