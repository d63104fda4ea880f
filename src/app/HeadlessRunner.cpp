#include "app/HeadlessRunner.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <thread>

#include "app/GameApp.h"
#include "app/TerminalText.h"
#include "battle/BattleSystem.h"

namespace {
std::atomic<bool> interrupted{false};

void OnSignal(int) {
    interrupted = true;
}
}  // namespace

int HeadlessRunner::Run(GameApp& app, const AppOptions& options) {
    interrupted = false;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    bool ansi = isatty(STDOUT_FILENO);
    if (BattleSystem* battle = BattleSystem::instance) {
        battle->battleLogAdded.AddListener([ansi](const std::string& message) {
            std::string line = TerminalText::FromMarkup(message, ansi);
            line += '\n';
            std::fwrite(line.data(), 1, line.size(), stdout);
        });
    }

    using Clock = std::chrono::steady_clock;
    auto frameLength =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(Scene::FRAME_SECONDS));
    auto nextFrame = Clock::now();
    long long frames = options.seconds ? FramesFor(*options.seconds) : -1;
    for (long long frame = 0; frame != frames && !interrupted && !app.GetScene().QuitRequested(); ++frame) {
        app.Tick(static_cast<float>(Scene::FRAME_SECONDS));
        if (!options.fast) {
            std::fflush(stdout);
            nextFrame += frameLength;
            std::this_thread::sleep_until(nextFrame);
        }
    }
    app.Quit();
    std::fflush(stdout);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    return 0;
}

long long HeadlessRunner::FramesFor(double seconds) {
    return static_cast<long long>(std::ceil(seconds / Scene::FRAME_SECONDS - 1e-9));
}
