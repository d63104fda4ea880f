// Plays a game for a stretch of frames of one length as fast as the machine allows, jumping over the
// frames in which nothing can happen: the game ends exactly as playing every frame would leave it.
#pragma once

#include <cstdint>
#include <functional>

class Scene;

class FastForward {
public:
    enum class Stepping {
        Events,      // jumps over the quiet frames between the frames in which something happens
        EveryFrame,  // plays every frame, as the window does: what stepping by events must equal
    };
    // Hears how many frames went by, played or jumped over, after they did: a clock that moves with
    // the game's time moves on here.
    using Passed = std::function<void(uint64_t frames)>;
    // Asked before each frame played and each stretch jumped over: true ends the stretch there.
    using Stop = std::function<bool()>;

    // Plays `frames` frames of dt seconds on the scene, or fewer when `stop` ends it, and answers how
    // many went by.
    static uint64_t Play(Scene& scene, uint64_t frames, float dt, const Passed& passed = {},
                         const Stop& stop = {}, Stepping stepping = Stepping::Events);
};
