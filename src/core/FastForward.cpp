#include "core/FastForward.h"

#include "core/Scene.h"

uint64_t FastForward::Play(Scene& scene, uint64_t frames, float dt, const Passed& passed, const Stop& stop,
                           Stepping stepping) {
    uint64_t done = 0;
    // After a jump over every quiet frame there was, the next frame is one in which something happens.
    bool eventNext = stepping == Stepping::EveryFrame;
    while (done < frames && !(stop && stop())) {
        uint64_t quiet = eventNext ? 0 : scene.QuietFrames(dt, frames - done);
        eventNext = stepping == Stepping::EveryFrame || (quiet > 0 && quiet < frames - done);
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
