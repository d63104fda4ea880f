// The window's share of a core while the game plays on its own for a minute, signed in, at attack
// speed 1 and at the highest, after two minutes of play have filled the battle log: the game's frames
// at 60 a second, the view, Qt's layout and drawing, and the log file's writer, all of the process.
// Offscreen unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/view/GameWindow.h"
#include "app/view/Theme.h"
#include "battle/BattleSystem.h"
#include "core/StaticFields.h"

namespace {

constexpr int PLAY_MS = 60'000;
constexpr int FRAMES_BEFORE = 2 * 60 * GameWindow::FRAMES_PER_SECOND;

double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// A data folder of its own, gone afterwards.
struct ScratchFolder {
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "idle-rpg-window-bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~ScratchFolder() { std::filesystem::remove_all(path); }
    std::string path;
};

// Arg 0: attack speed 1; arg 1: raised with the speed button as far as it goes.
void BM_WindowPlaysAMinute(benchmark::State& state) {
    for (auto _ : state) {
        ResetGameState();
        ScratchFolder folder;
        AppOptions options;
        options.dataDir = folder.path;
        options.account = "player";
        GameApp app(options);
        if (!app.Ok()) {
            state.SkipWithError(app.Error().c_str());
            return;
        }
        GameWindow window({app.GetScene(), [&app](float dt) { app.Tick(dt); }, [&app] { app.Quit(); }},
                          QString());
        // The first frame starts the battle; the player sets the speed as a player would, and the
        // game plays on before the window shows it.
        app.Tick(0);
        for (BattleSystem* battle = BattleSystem::instance;
             state.range(0) == 1 && battle &&
             BattleSystem::attackSpeedMultiplier < BattleSystem::attackSpeedMultiplierMax;) {
            battle->IncreaseAttackSpeed();
        }
        for (int frame = 0; frame < FRAMES_BEFORE; ++frame) {
            app.Tick(1.0f / GameWindow::FRAMES_PER_SECOND);
        }
        window.Start();
        double cpuBefore = ProcessSeconds();
        QTimer::singleShot(PLAY_MS, &window, [&window] { window.close(); });
        QApplication::exec();
        state.counters["core_percent"] = (ProcessSeconds() - cpuBefore) * 100 * 1000 / PLAY_MS;
        state.counters["attack_speed"] = BattleSystem::attackSpeedMultiplier;
    }
}
BENCHMARK(BM_WindowPlaysAMinute)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    GameWindow::NameApplication();
    Theme::Apply(application);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
