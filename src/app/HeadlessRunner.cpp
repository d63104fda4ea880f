#include "app/HeadlessRunner.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "app/GameApp.h"
#include "app/StopSignals.h"
#include "app/TerminalText.h"
#include "battle/BattleSystem.h"
#include "core/FastForward.h"
#include "core/Log.h"
#include "core/Scene.h"

namespace {
// The errno of the first write to standard output that failed; once it is set nothing more is written.
int outputError = 0;

void Print(const std::string& text) {
    if (!outputError && std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
        outputError = errno;
    }
}

void FlushOutput() {
    if (!outputError && std::fflush(stdout) == EOF) {
        outputError = errno;
    }
}

// A reader that went away (`| head`) ends the run like Ctrl-C; any other failure is the run's error.
int OutputStatus() {
    if (outputError == EPIPE) {
        Log::Info("standard output closed: the headless run stops");
        return AppOptions::EXIT_OK;
    }
    if (outputError) {
        std::string reason = std::string("cannot write standard output: ") + std::strerror(outputError);
        Log::Error(reason);
        std::fprintf(stderr, "idle-rpg: %s\n", reason.c_str());
        return AppOptions::EXIT_FAILED;
    }
    return AppOptions::EXIT_OK;
}
// 60 frames a second of the wall clock, each frame's lines out as it ends; a count below 0: no end.
template <class Going>
void PlayInRealTime(GameApp& app, long long frames, const Going& going) {
    using Clock = std::chrono::steady_clock;
    auto frameLength =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(Scene::FRAME_SECONDS));
    auto nextFrame = Clock::now();
    for (long long frame = 0; frame != frames && going(); ++frame) {
        app.Tick(static_cast<float>(Scene::FRAME_SECONDS));
        FlushOutput();
        nextFrame += frameLength;
        std::this_thread::sleep_until(nextFrame);
    }
}
}  // namespace

int HeadlessRunner::Run(GameApp& app, const AppOptions& options) {
    outputError = 0;
    bool ansi = isatty(STDOUT_FILENO);
    // The fight of the time away tells of itself in one line when it is over, not with every blow.
    if (BattleSystem* battle = BattleSystem::instance) {
        battle->battleLogAdded.AddListener([ansi, &app](const std::string& message) {
            if (!app.TimeAwayWaiting()) {
                Print(TerminalText::FromMarkup(message, ansi) + '\n');
            }
        });
    }

    long long frames = options.seconds ? Scene::FramesFor(*options.seconds).value_or(0) : -1;
    auto going = [&app] {
        return !StopSignals::Received() && !outputError && !app.GetScene().QuitRequested();
    };
    if (app.TimeAwayWaiting()) {
        std::fprintf(stderr, "idle-rpg: fighting the time away first (离线战斗)\n");
        app.PlayTimeAway(std::chrono::nanoseconds::max(), [&going] { return !going(); });
    }
    if (options.fast) {
        // Without --seconds it plays until stopped: as many frames as a count can hold.
        FastForward::Play(app.GetScene(), frames < 0 ? UINT64_MAX : static_cast<uint64_t>(frames),
                          static_cast<float>(Scene::FRAME_SECONDS), {}, [&going] { return !going(); });
    } else {
        PlayInRealTime(app, frames, going);
    }
    int status = OutputStatus();
    app.Quit();
    FlushOutput();
    return status;
}
