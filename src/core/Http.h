// Web requests: a POST with a raw body and headers that completes between frames
// with its status, error text and response text.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/AsyncOperation.h"

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

class HttpRequest : public AsyncOperation {
public:
    std::string url;
    std::string body;
    HttpHeaders headers;
    // Filled in on completion.
    bool ok = false;
    long status = 0;
    std::string error;
    std::string responseText;
};

class Http {
public:
    virtual ~Http() = default;
    virtual std::shared_ptr<HttpRequest> Post(std::string url, std::string body, HttpHeaders headers) = 0;
    // Completes finished requests; the scene calls it once a frame on the main thread.
    virtual void Poll() = 0;
    // Whether a request is still on its way.
    virtual bool Busy() const = 0;
};
