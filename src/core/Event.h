// A widget event (a click, a changed value): listeners run in the order they were
// added; one added while the event is being raised waits for the next time.
#pragma once

#include <functional>
#include <memory>
#include <vector>

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { Edit().push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.reset(); }
    size_t ListenerCount() const { return listeners ? listeners->size() : 0; }

    void Invoke(Args... args) const {
        // Hold this invocation's list: listeners may add or remove listeners meanwhile.
        auto current = listeners;
        if (!current) {
            return;
        }
        for (const auto& listener : *current) {
            listener(args...);
        }
    }

private:
    // Copy on write, so that a running invocation keeps its own list.
    std::vector<Listener>& Edit() {
        if (!listeners) {
            listeners = std::make_shared<std::vector<Listener>>();
        } else if (listeners.use_count() > 1) {
            listeners = std::make_shared<std::vector<Listener>>(*listeners);
        }
        return *listeners;
    }

    std::shared_ptr<std::vector<Listener>> listeners;
};
