// A web service in memory: answers every request at the next poll through a handler the test
// sets, and keeps what was sent.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/Http.h"

class FakeHttp : public Http {
public:
    using Handler = std::function<void(HttpRequest& request)>;

    std::shared_ptr<HttpRequest> Post(std::string url, std::string body, HttpHeaders headers) override;
    void Poll() override;
    bool Busy() const override { return !pending.empty(); }

    Handler handler;
    std::vector<std::shared_ptr<HttpRequest>> sent;

private:
    std::vector<std::shared_ptr<HttpRequest>> pending;
};
