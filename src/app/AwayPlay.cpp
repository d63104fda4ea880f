#include "app/AwayPlay.h"

#include <algorithm>

#include "app/ScriptClock.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/Services.h"
#include "idle/OnLineMgr.h"
#include "save/AutoSaveSystem.h"

namespace {
// How many frames go by between two looks at the machine's clock: a fraction of a millisecond.
constexpr uint64_t FRAMES_BETWEEN_LOOKS = 4096;
}  // namespace

AwayPlay::AwayPlay(Scene& played, Services& given)
    : scene(played), services(given), earnings(played.FindObjectOfType<OnLineMgr>()) {}

bool AwayPlay::Waiting() const {
    return earnings && earnings->FightingAway();
}

// The frames are those of the game's own time, and so is its clock: the wall clock the game reads
// stands where it stood at that moment of the time away, frame after frame as a script's clock moves.
// The engine log hears no blow-by-blow meanwhile, only warnings and errors.
bool AwayPlay::Play(std::chrono::nanoseconds budget, const FastForward::Stop& stop) {
    if (!Waiting()) {
        return true;
    }
    const auto dt = static_cast<float>(Scene::FRAME_SECONDS);
    ScriptClock awayClock;
    awayClock.Set(earnings->FightingAway()->From());
    awayClock.Advance(dt, earnings->FightingAway()->FramesPlayed());
    ClockSource* own = services.clock;
    services.clock = &awayClock;
    Log::MuteInfo(true);
    auto started = std::chrono::steady_clock::now();
    for (const AwayBattle* fight = earnings->FightingAway();
         fight && fight->FramesLeft() > 0 && !(stop && stop()) &&
         std::chrono::steady_clock::now() - started < budget;
         fight = earnings->FightingAway()) {
        uint64_t frames = FastForward::Play(
            scene, std::min(FRAMES_BETWEEN_LOOKS, fight->FramesLeft()), dt,
            [&awayClock, dt](uint64_t passed) { awayClock.Advance(dt, passed); }, stop);
        earnings->AwayFramesPlayed(frames);
    }
    Log::MuteInfo(false);
    services.clock = own;
    const AwayBattle* fight = earnings->FightingAway();
    if (fight && fight->FramesLeft() == 0) {
        End();
    } else {
        earnings->ShowAwayProgress();
    }
    return !Waiting();
}

void AwayPlay::End() {
    earnings->EndAwayBattle();
    if (auto* save = scene.FindObjectOfType<AutoSaveSystem>()) {
        save->SaveGame();
    }
}
