// Something that finishes later, between frames: a web request or an account-SDK call.
// Routines wait on it; the scene resumes them on the main thread once it is done.
#pragma once

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    bool IsDone() const { return done; }
    void Complete() { done = true; }

private:
    bool done = false;
};
