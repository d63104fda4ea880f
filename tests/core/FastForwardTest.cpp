/*
 * Plays scenes through FastForward and checks that jumping over quiet frames gives the same game
 * as playing each one. A Ticker stands for a game component: it answers how many frames ahead are
 * quiet, takes a jump in one step, and notes the scene's clock when its timer fires or its routine
 * wakes. Its update count shows how many frames were really played, because a jump does not go
 * through Update.
 */
#include "core/FastForward.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "core/FrameSums.h"
#include "core/Routine.h"
#include "core/Scene.h"

namespace {

constexpr float FRAME = 1.0f / 60;

// Does something every `interval` seconds of its float timer, as the game's timers do, noting the
// scene's clock then; tells its quiet frames unless it is one that does not.
class Ticker : public Component {
public:
    Ticker(float every, bool tellsQuiet) : interval(every), tells(tellsQuiet) {}
    void Update() override {
        ++updates;
        timer += DeltaTime();
        if (timer >= interval) {
            timer = 0;
            fired.push_back(GetScene().Time());
        }
    }
    // Zero means no frame may be jumped. The answer must stop short of the frame in which Update
    // would fire, or a jump would swallow that firing.
    uint64_t QuietFrames(float dt, uint64_t most) const override {
        return tells ? FrameSums::FramesShortOf(timer, dt, interval, most) : 0;
    }
    // Has to leave the timer bit for bit where that many Updates would, without counting them in
    // updates.
    void PassQuietFrames(float dt, uint64_t frames) override { timer = FrameSums::After(timer, dt, frames); }

    // Waits, notes the clock, and waits again, `times` over.
    Routine Naps(float seconds, int times) {
        for (int i = 0; i < times; ++i) {
            co_await WaitForSeconds(seconds);
            woke.push_back(GetScene().Time());
        }
    }
    Routine UntilFlag() {
        co_await WaitUntil([this] { return flag; });
        woke.push_back(GetScene().Time());
    }

    float timer = 0;
    float interval;
    bool tells;
    bool flag = false;
    long updates = 0;
    std::vector<double> fired;
    std::vector<double> woke;
};

// What one run leaves behind. The timers and the clock are kept as bits so that even a difference
// in the last place shows.
struct Played {
    std::vector<double> fired, woke;
    std::vector<uint32_t> timerBits;
    uint64_t clockBits, frames;
    long updates;
};

Played Play(FastForward::Stepping stepping, uint64_t frames) {
    Scene scene;
    auto& fast = scene.CreateObject("fast").AddComponent<Ticker>(0.37f, true);
    auto& slow = scene.CreateObject("slow").AddComponent<Ticker>(60.0f, true);
    fast.StartCoroutine(fast.Naps(2.5f, 40));
    // One ordinary frame goes first in both runs, so it adds equally to their counts.
    scene.Tick(FRAME);
    FastForward::Play(scene, frames, FRAME, {}, {}, stepping);
    std::vector<double> fired = fast.fired;
    fired.insert(fired.end(), slow.fired.begin(), slow.fired.end());
    return {fired,
            fast.woke,
            {std::bit_cast<uint32_t>(fast.timer), std::bit_cast<uint32_t>(slow.timer)},
            std::bit_cast<uint64_t>(scene.Time()),
            scene.FrameCount(),
            fast.updates + slow.updates};
}

TEST(FastForward, JumpingOverQuietFramesPlaysTheSameGameAsEveryFrame) {
    const uint64_t frames = 60 * 60 * 10 + 7;  // ten minutes, and a few frames into the next timer
    Played everyFrame = Play(FastForward::Stepping::EveryFrame, frames);
    Played stepped = Play(FastForward::Stepping::Events, frames);
    EXPECT_EQ(stepped.fired, everyFrame.fired);
    EXPECT_EQ(stepped.woke, everyFrame.woke);
    // Forty naps of 2.5 s take a little over 100 s, well within the ten minutes, so the routine
    // finishes.
    EXPECT_EQ(stepped.woke.size(), 40u);
    EXPECT_EQ(stepped.timerBits, everyFrame.timerBits);
    EXPECT_EQ(stepped.clockBits, everyFrame.clockBits);
    EXPECT_EQ(stepped.frames, everyFrame.frames);
    EXPECT_LT(stepped.updates * 10, everyFrame.updates) << "the quiet frames are jumped over";
}

// A component that does not tell its quiet frames, or a routine waiting for a condition, could
// act in any frame: they are played frame by frame.
TEST(FastForward, WhatCannotTellAheadIsPlayedEveryFrame) {
    Scene scene;
    auto& silent = scene.CreateObject("silent").AddComponent<Ticker>(1.0f, false);
    scene.Tick(FRAME);
    FastForward::Play(scene, 600, FRAME);
    // One update from the Tick and 600 from Play.
    EXPECT_EQ(silent.updates, 601);

    auto& waiting = scene.CreateObject("waiting").AddComponent<Ticker>(1.0f, true);
    waiting.StartCoroutine(waiting.UntilFlag());
    scene.Tick(FRAME);
    long before = waiting.updates;
    // The stop condition is used here as a hook between frames: it raises the flag once 50 updates
    // have gone by and returns false, so all 100 frames are played.
    FastForward::Play(scene, 100, FRAME, {}, [&] {
        waiting.flag = waiting.updates - before >= 50;
        return false;
    });
    EXPECT_EQ(waiting.updates - before, 100);
    ASSERT_EQ(waiting.woke.size(), 1u);
}

TEST(FastForward, TheStretchHearsEveryFrameThatWentByAndStopsWhenAsked) {
    Scene scene;
    auto& ticker = scene.CreateObject("t").AddComponent<Ticker>(1.0f, true);
    uint64_t heard = 0;
    uint64_t played = FastForward::Play(
        scene, 100'000, FRAME, [&](uint64_t frames) { heard += frames; },
        [&] { return ticker.fired.size() == 3; });
    EXPECT_EQ(played, heard);
    EXPECT_EQ(played, scene.FrameCount());
    ASSERT_EQ(ticker.fired.size(), 3u);
    // Update sets the timer to zero in the frame that fires, so one frame more would have left
    // 1/60 here.
    EXPECT_EQ(ticker.timer, 0) << "it stops right after the frame that asked it to";
    EXPECT_EQ(FastForward::Play(scene, 10, FRAME, {}, [] { return true; }), 0u);
}

}  // namespace
