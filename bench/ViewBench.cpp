// The window's cost per frame: a view update in which nothing changed (most frames of an idle game)
// and one in which a single short text changed, over the battle panel alone and with a full
// inventory of one hundred rows beside it; and a new line of a full battle log, laid out and drawn.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
#include <string>

#include "app/view/GameWindow.h"
#include "app/view/SceneView.h"
#include "app/view/Theme.h"
#include "battle/BattleSystem.h"
#include "core/Button.h"
#include "core/Image.h"
#include "core/Scene.h"
#include "core/StaticFields.h"
#include "core/Text.h"
#include "player/Player.h"
#include "scene/GameScene.h"
#include "support/TestServices.h"

namespace {

// The game scene after its first frame, with `rows` inventory rows of a name, an icon and a button.
class BattleScene {
public:
    explicit BattleScene(int rows) {
        ResetGameState();
        scene.AddScene(GAME_SCENE, BuildGameScene);
        scene.LoadSceneNow(GAME_SCENE);
        SceneObject& list = scene.CreateObject("inventoryList");
        for (int i = 0; i < rows; ++i) {
            SceneObject& row = scene.CreateObject("itemRow", &list);
            row.AddComponent<Text>().SetText("<color=purple>史诗头盔</color> +" + std::to_string(i));
            row.AddComponent<Image>().SetSprite("helmet");
            row.AddComponent<Button>().SetLabel("装备");
        }
        scene.Tick(1.0f / 60);
        root.resize(GameWindow::DEFAULT_SIZE);
        view.Update();
    }

    TestServices services;
    Scene scene{services.record};
    QWidget root;
    SceneView view{scene, root};
};

void BM_ViewUpdateNothingChanged(benchmark::State& state) {
    BattleScene battle(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        battle.view.Update();
    }
}
BENCHMARK(BM_ViewUpdateNothingChanged)->Arg(0)->Arg(100)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_ViewUpdateOneTextChanged(benchmark::State& state) {
    BattleScene battle(static_cast<int>(state.range(0)));
    Text* log = battle.scene.FindObject("uiText_BattleLog")->GetComponent<Text>();
    std::string lines[2] = {"<color=red>玩家对怪物造成了 100.00 点伤害</color>\n战斗开始！",
                            "<color=blue>怪物对玩家造成了 100.00 点伤害</color>\n战斗开始！"};
    int turn = 0;
    for (auto _ : state) {
        log->SetText(lines[turn ^= 1]);
        battle.view.Update();
    }
}
BENCHMARK(BM_ViewUpdateOneTextChanged)->Arg(0)->Arg(100)->Repetitions(5)->ReportAggregatesOnly(true);

// The battle adds one message to a log of a hundred, as a monster attack does; the window then lays
// out and draws what changed before the next frame, as its event loop would.
void BM_ViewUpdateOneNewLineOfAFullLog(benchmark::State& state) {
    BattleScene battle(0);
    battle.root.show();
    BattleSystem* fight = BattleSystem::instance;
    const char* messages[2] = {"玩家对怪物造成了 <color=red>100.00</color> 点伤害，怪物剩余生命: 900.00",
                               "怪物对玩家造成了 <color=blue>100.00</color> 点伤害，玩家剩余生命: 900.00"};
    for (int i = 0; i < BattleSystem::MAX_LOG_COUNT; ++i) {
        fight->AddBattleLogWithSmartColors(messages[i % 2], LogType::Info);
    }
    battle.view.Update();
    QCoreApplication::processEvents();
    int turn = 0;
    for (auto _ : state) {
        fight->AddBattleLogWithSmartColors(messages[turn ^= 1], LogType::Info);
        battle.view.Update();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ViewUpdateOneNewLineOfAFullLog)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    Theme::Apply(application);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
