#include "core/FastForward.h"

#include "core/Scene.h"

uint64_t FastForward::Play(Scene& scene, uint64_t frames, float dt, const Passed& passed, const Stop& stop,
                           Stepping stepping) {
    uint64_t done = 0;
    while (done < frames && !(stop && stop())) {
        uint64_t quiet = stepping == Stepping::Events ? scene.QuietFrames(dt, frames - done) : 0;
        if (quiet > 0) {
            scene.PassQuietFrames(dt, quiet);
        } else {
            scene.Tick(dt);
            quiet = 1;
        }
        done += quiet;
        if (passed) {
            passed(quiet);
        }
    }
    return done;
}
