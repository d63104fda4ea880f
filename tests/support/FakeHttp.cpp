/*
 * Holds posted requests until Poll completes them.
 */
#include "support/FakeHttp.h"

std::shared_ptr<HttpRequest> FakeHttp::Post(std::string url, std::string body, HttpHeaders headers) {
    auto request = std::make_shared<HttpRequest>();
    request->url = std::move(url);
    request->body = std::move(body);
    request->headers = std::move(headers);
    sent.push_back(request);
    pending.push_back(request);
    return request;
}

void FakeHttp::Poll() {
    // The batch is taken out first, so a request posted by the handler waits for the next poll and
    // can't disturb this loop.
    auto due = std::move(pending);
    pending.clear();
    for (auto& request : due) {
        if (handler) {
            handler(*request);
        } else {
            request->error = "no handler";
        }
        request->Complete();
    }
}
