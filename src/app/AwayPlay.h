// The time away a sign-in left to be fought (离线战斗), played on the live game between its frames in
// slices of the machine's time, its wall clock standing at the time away, then saved at once.
#pragma once

#include <chrono>

#include "core/FastForward.h"

class OnLineMgr;
class Scene;
struct Services;

class AwayPlay {
public:
    // The share of each frame a window gives the fight: it answers between slices, and the welcome
    // back's bar moves with every frame drawn.
    static constexpr std::chrono::milliseconds WINDOW_SLICE{10};

    // The game built on `scene` with `services`, whose clock it borrows while it plays.
    AwayPlay(Scene& scene, Services& services);

    // A sign-in has left time away to be fought.
    bool Waiting() const;
    // Plays on for about `budget` of the machine's time, or until `stop` says so, then shows on the
    // welcome back how far it got; once all is played the fight ends and the game is saved, save and
    // exit record in one commit. True when nothing is left to play.
    bool Play(std::chrono::nanoseconds budget, const FastForward::Stop& stop = {});

private:
    void End();

    Scene& scene;
    Services& services;
    // The earnings of the game, on the object that stays when the scene is built again.
    OnLineMgr* earnings;
};
