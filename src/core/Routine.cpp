#include "core/Routine.h"

#include "core/Log.h"
#include "core/Scene.h"

void Routine::promise_type::unhandled_exception() {
    // Game code throws nothing of its own; anything that escapes ends this routine only.
    Log::Error("routine ended by an exception");
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) {
            handle.destroy();
        }
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) {
        handle.destroy();
    }
}

void WaitForSeconds::await_suspend(Routine::Handle handle) const {
    handle.promise().wakeAt = handle.promise().scene->Time() + seconds;
}
