// The development gift-code service on HTTP: the one redemption route, answered by the
// service's rules, with a line on standard error for every request.
#pragma once

#include <httplib.h>

#include <atomic>
#include <cstddef>
#include <string>

#include "giftcode-service/GiftCodeService.h"

class GiftCodeServer {
public:
    static constexpr const char* REDEEM_PATH = "/api/v1.0/cdk/game/submit-simple";
    // A redemption request is a few hundred bytes.
    static constexpr size_t MAX_REQUEST_BYTES = 16 * 1024;

    explicit GiftCodeServer(GiftCodeService& service);

    // Binds host and port (0 picks a free one); returns the port, or -1 if it can't.
    int Bind(const std::string& host, int port);
    // Serves until Stop, which another thread calls; false if serving failed.
    bool Run();
    void Stop();

private:
    void Answer(const httplib::Request& request, httplib::Response& response);

    GiftCodeService& service;
    httplib::Server server;
    std::atomic<bool> finished = false;
};
