// Drives a web client as the scene does, one Poll a frame, until a condition holds or a
// generous guard runs out, so that a broken client fails a test instead of hanging it.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "core/Http.h"

inline bool PollUntil(Http& http, const std::function<bool()>& condition) {
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition() && std::chrono::steady_clock::now() < giveUp) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
}

inline bool PollUntilDone(Http& http, const std::vector<std::shared_ptr<HttpRequest>>& requests) {
    return PollUntil(http, [&] {
        return std::all_of(requests.begin(), requests.end(),
                           [](const auto& request) { return request->IsDone(); });
    });
}
