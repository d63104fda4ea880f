// One simulated game: a copy of an account's game signed in on a store in memory and played hour
// after hour without a window, as fast as it goes; what each hour brought is told from the battle log.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/ScriptClock.h"
#include "app/Simulator.h"
#include "core/AccountSdk.h"
#include "core/FastForward.h"
#include "core/Services.h"
#include "platform/LocalAccounts.h"

class Scene;
class ScratchPrefs;

class Simulation {
public:
    // Signs `who` in on `store`, which holds the copy of the account (its save, exit record and the
    // account list), as a run of the game does, with the wall clock standing at `start`; the copy's
    // saves come due but write nothing. `stepping` is how the frames go by.
    Simulation(ScratchPrefs& store, const std::string& name, std::optional<uint32_t> seed, TimePoint start,
               FastForward::Stepping stepping = FastForward::Stepping::Events);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // Plays the next hour, `progress` hearing the frames as they go by; nothing when a signal stopped it.
    std::optional<Simulator::Hour> PlayHour(const std::function<void(uint64_t frames)>& progress);
    // The save document of the game as it stands.
    std::string SaveDocument() const;
    const Scene& GetScene() const { return *scene; }

    // Frames of Scene::FRAME_SECONDS in an hour.
    static uint64_t FramesPerHour();

private:
    // What the battle tells of an hour.
    struct Tally {
        long long intoBag = 0;
        long long fullBag = 0;
        long long deaths = 0;
    };

    LocalAccounts accounts;
    ScriptClock clock;
    Services services;
    std::unique_ptr<Scene> scene;
    FastForward::Stepping stepping;
    Tally tally;
    int hoursPlayed = 0;
};
