// Every platform service in memory, and the record that hands them to a scene: a test builds
// one, gives `record` to its scene, and sets what it needs (the clock, scripted draws in
// record.random) whenever it likes.
#pragma once

#include "core/Services.h"
#include "support/FakeAccountSdk.h"
#include "support/FakeDialogs.h"
#include "support/FakeHttp.h"
#include "support/FixedClock.h"
#include "support/MemoryPrefs.h"

struct TestServices {
    MemoryPrefs prefs;
    FakeHttp http;
    FakeAccountSdk accounts;
    FixedClock clock;
    FakeDialogs dialogs;
    // random stays empty: the engine's seeded generator unless a test scripts its draws.
    Services record{&prefs, &http, &accounts, &clock, nullptr, nullptr, &dialogs};

    TestServices() = default;
    TestServices(const TestServices&) = delete;
    TestServices& operator=(const TestServices&) = delete;
};
