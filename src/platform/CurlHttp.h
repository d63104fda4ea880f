// The game's web requests over libcurl's multi interface: each frame's Poll moves every
// transfer on without waiting, so the game never stalls on the network.
#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include <curl/curl.h>

#include "core/Http.h"

class CurlHttp : public Http {
public:
    // A request with no complete answer by then fails as timed out.
    static constexpr std::chrono::milliseconds DEFAULT_TIMEOUT{30'000};
    // A gift-code reply is a few hundred bytes; anything this large is not our service.
    static constexpr size_t MAX_RESPONSE_BYTES = 1 << 20;

    // Requests still in flight when the client goes are completed as failed.
    explicit CurlHttp(std::chrono::milliseconds timeout = DEFAULT_TIMEOUT);
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    // HTTPS with certificate and host checks; plain http only to this computer. A request
    // refused before sending (bad address or header) is already failed on return.
    std::shared_ptr<HttpRequest> Post(std::string url, std::string body, HttpHeaders headers) override;
    // Moves every transfer on without blocking and completes the finished ones.
    void Poll() override;
    bool Busy() const override { return !transfers.empty(); }

private:
    struct Transfer;

    std::string Start(const std::shared_ptr<HttpRequest>& request);
    void Finish(CURL* easy, CURLcode result);
    void FailAll(const std::string& error);

    std::chrono::milliseconds timeout;
    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;
};
