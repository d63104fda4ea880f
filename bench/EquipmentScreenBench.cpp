// The equipment screen's share of the game's frames: a frame with a filter on over a hundred
// items none of which it takes (most frames of an idle game), a kill frame beside 99 rows with and
// without a drop, and one whole game day played by the script runner with a filter on.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/ScriptRunner.h"
#include "battle/BattleSystem.h"
#include "core/Scene.h"
#include "core/StaticFields.h"
#include "equipment/Equipment.h"
#include "monster/Monster.h"
#include "platform/LogFile.h"
#include "player/Player.h"
#include "screens/EquipmentUI.h"
#include "screens/ItemDetailUI.h"
#include "support/GameSceneFixture.h"

namespace {
constexpr float FRAME = Scene::FRAME_SECONDS;

// The game as it runs, with `items` Uncommon items in the bag and their rows on the screen, a full
// battle log and the engine log going to a file.
struct ScreenGame : GameSceneFixture {
    explicit ScreenGame(int items)
        : GameSceneFixture(7),
          logFile((std::filesystem::temp_directory_path() / "idle-rpg-screen-bench.log").string()) {
        Start();
        battle = BattleSystem::instance;
        ui = EquipmentUI::Instance;
        detail = ui->itemDetail;
        for (int i = 0; i < BattleSystem::MAX_LOG_COUNT; ++i) {
            battle->AddBattleLogWithSmartColors(
                "玩家对怪物造成了 <color=red>100.00</color> 点伤害，怪物剩余生命: 900.00",
                LogType::PlayerDamage);
        }
        for (int i = 0; i < items; ++i) {
            auto item = std::make_shared<Equipment>();
            item->type = static_cast<EquipmentType>(i % EnumCount<EquipmentType>);
            item->rarity = EquipmentRarity::Uncommon;
            item->level = i + 1;
            Player::inventory.push_back(item);
        }
        ui->UpdateUI();
        scene.Tick(FRAME);
    }
    ~ScreenGame() {
        std::filesystem::remove(std::filesystem::temp_directory_path() / "idle-rpg-screen-bench.log");
    }

    // Nobody's attack is due in the next frame.
    void HoldTimers() {
        battle->playerAttackTimer = 0;
        battle->monsterAttackTimer = 0;
        battle->minuteTimer = 0;
    }

    LogFile logFile;
    BattleSystem* battle = nullptr;
    EquipmentUI* ui = nullptr;
    ItemDetailUI* detail = nullptr;
};

void BM_FrameWithAFilterOnAndNothingToTake(benchmark::State& state) {
    ScreenGame game(Player::MAX_INVENTORY_SIZE);
    game.ui->filters.autoDisassembleCommon = true;
    for (auto _ : state) {
        game.HoldTimers();
        game.scene.Tick(FRAME);
    }
}
BENCHMARK(BM_FrameWithAFilterOnAndNothingToTake)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_KillFrameBeside99RowsWithoutADrop(benchmark::State& state) {
    ScreenGame game(Player::MAX_INVENTORY_SIZE - 1);
    Monster::zbxs = -100;  // no drop chance at all
    for (auto _ : state) {
        game.HoldTimers();
        game.battle->playerAttackTimer = game.battle->playerAttackInterval;
        game.battle->currentMonster->currentHealth = 1;
        game.scene.Tick(FRAME);
    }
}
BENCHMARK(BM_KillFrameBeside99RowsWithoutADrop)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_KillFrameDroppingIntoTheHundredthRow(benchmark::State& state) {
    ScreenGame game(Player::MAX_INVENTORY_SIZE - 1);
    Monster::zbxs = 1200;  // every Minion kill drops
    for (auto _ : state) {
        game.HoldTimers();
        game.battle->playerAttackTimer = game.battle->playerAttackInterval;
        game.battle->currentMonster->currentHealth = 1;
        game.scene.Tick(FRAME);

        // Sell the find again, its row with it, and let the row go, outside the measured time.
        state.PauseTiming();
        EquipmentPtr found = Player::inventory.back();
        game.detail->Disassemble(found, *game.ui->EquipmentObjPairs.at(found));
        game.HoldTimers();
        game.scene.Tick(0.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KillFrameDroppingIntoTheHundredthRow)->Repetitions(9)->ReportAggregatesOnly(true);

// As `idle-rpg --script FILE --account 玩家` plays it, signed in as the scenarios are: the filter
// switched on on the equipment tab, then a whole day of frames.
void BM_OneGameDayWithAFilterOn(benchmark::State& state) {
    for (auto _ : state) {
        ResetGameState();
        AppOptions options;
        options.mode = AppOptions::Mode::Script;
        options.seed = 1;
        options.account = "玩家";  // signed in, as the scenarios play
        GameApp app(options);
        std::ostringstream out, err;
        ScriptRunner runner(app, out, err);
        std::istringstream script(
            "frames 1\nclick buttons[1]\ntoggle disassembleCommon on\nadvance 86400\nget "
            "Player.inventoryCount\n");
        if (runner.Run(script) != 0) {
            state.SkipWithError(err.str().c_str());
        }
    }
}
BENCHMARK(BM_OneGameDayWithAFilterOn)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);

}  // namespace
