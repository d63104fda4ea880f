// What saving and loading an account costs with a full bag, on the desktop's store (argument 0)
// and on one in memory (argument 1): the save document written and committed, the save read back
// into a game, and a frame that autosaves.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "battle/BattleSystem.h"
#include "core/Scene.h"
#include "core/StaticFields.h"
#include "equipment/Equipment.h"
#include "platform/ScratchPrefs.h"
#include "platform/SqlitePrefs.h"
#include "player/Player.h"
#include "save/AutoSaveSystem.h"
#include "screens/EquipmentUI.h"
#include "support/GameSceneFixture.h"

namespace {

EquipmentPtr Item(EquipmentType type, int n) {
    auto item = std::make_shared<Equipment>();
    item->id = "0f8fad5b-d9cb-469f-a165-" + std::to_string(100000000000 + n);
    item->type = type;
    item->rarity = static_cast<EquipmentRarity>(n % 7);
    item->level = 100 + n;
    item->isSetItem = n % 2 == 0;
    item->setType = static_cast<MonsterType>(n % 6);
    item->health = 9 * (100 + n);
    item->defense = 100 + n;
    item->attack = 3 * (100 + n);
    item->LifeSteal = n % 5;
    item->upgradeLevel = n % 9;
    return item;
}

// The game scene signed in on a store in a folder of its own (or in memory), with 100 items carried
// and six worn.
struct SavedGame : GameSceneFixture {
    explicit SavedGame(bool inMemory) {
        folder = (std::filesystem::temp_directory_path() / "idle-rpg-bench-XXXXXX").string();
        mkdtemp(folder.data());
        std::string error;
        store = SqlitePrefs::Open(folder + "/prefs.sqlite3", error);
        services.record.prefs = inMemory ? static_cast<Prefs*>(&scratch) : store.get();
        services.accounts.signedIn->unionId = "0f8fad5b-d9cb-469f-a165-70867728950e";
        Start();
        for (int slot = 0; slot < EnumCount<EquipmentType>; ++slot) {
            Player::equippedItems[static_cast<EquipmentType>(slot)] =
                Item(static_cast<EquipmentType>(slot), slot);
        }
        for (int n = 0; n < Player::MAX_INVENTORY_SIZE; ++n) {
            Player::inventory.push_back(Item(static_cast<EquipmentType>(n % 6), n));
        }
        Player::UpdatePlayerStats();
        save = scene.FindObjectOfType<AutoSaveSystem>();
        save->SaveGame();
    }
    ~SavedGame() {
        scene.Quit();
        store.reset();
        std::filesystem::remove_all(folder);
        ResetGameState();
    }

    std::string folder;
    std::unique_ptr<SqlitePrefs> store;
    ScratchPrefs scratch;
    AutoSaveSystem* save = nullptr;
};

void BM_SaveGameOfAFullBag(benchmark::State& state) {
    SavedGame game(state.range(0) == 1);
    for (auto _ : state) {
        game.save->SaveGame();
    }
}
BENCHMARK(BM_SaveGameOfAFullBag)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The same, each item changed since the last save, so that none keeps the text it had then.
void BM_SaveGameOfAFullBagEveryItemChanged(benchmark::State& state) {
    SavedGame game(state.range(0) == 1);
    for (auto _ : state) {
        state.PauseTiming();
        for (const EquipmentPtr& item : Player::inventory) {
            ++item->upgradeLevel;
        }
        state.ResumeTiming();
        game.save->SaveGame();
    }
}
BENCHMARK(BM_SaveGameOfAFullBagEveryItemChanged)
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// Each load meets the screen as a sign-in does, without rows: the bag is cleared between loads.
void BM_LoadGameOfAFullBag(benchmark::State& state) {
    SavedGame game(state.range(0) == 1);
    std::string account = game.save->GameDataName;
    for (auto _ : state) {
        state.PauseTiming();
        EquipmentUI::Instance->DisassembleAll();
        game.scene.Tick(Scene::FRAME_SECONDS);
        state.ResumeTiming();
        game.save->LoadGame(account);
    }
}
BENCHMARK(BM_LoadGameOfAFullBag)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_FrameWithAnAutosave(benchmark::State& state) {
    SavedGame game(state.range(0) == 1);
    for (auto _ : state) {
        game.save->saveTimer = game.save->saveInterval;
        game.scene.Tick(Scene::FRAME_SECONDS);
    }
}
BENCHMARK(BM_FrameWithAnAutosave)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
