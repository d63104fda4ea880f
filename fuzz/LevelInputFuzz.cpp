// The monster selection's level field on any text, in the whole game scene: each line of the
// input is one edit; the level always ends in [1, 10000], is the typed whole number clamped to it
// (or stays when the edit is no number), and the screen and the battle's monster agree with it.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "battle/BattleSystem.h"
#include "core/InputField.h"
#include "core/Random.h"
#include "core/Scene.h"
#include "core/StaticFields.h"
#include "core/Text.h"
#include "monster/Monster.h"
#include "scene/GameScene.h"
#include "screens/MonsterSelectionUI.h"
#include "support/TestServices.h"

namespace {
struct Game {
    TestServices services;
    Scene scene{services.record};
    MonsterSelectionUI* selection = nullptr;
    InputField* levelField = nullptr;
    Text* levelText = nullptr;

    Game() {
        ResetGameState();
        Random::InitState(1);
        scene.AddScene(GAME_SCENE, BuildGameScene);
        scene.LoadSceneNow(GAME_SCENE);
        scene.Tick(Scene::FRAME_SECONDS);
        selection = scene.FindObject("selectionPanel")->GetComponent<MonsterSelectionUI>();
        levelField = scene.FindObject("levelInputField")->GetComponent<InputField>();
        levelText = scene.FindObject("selectedRankText")->GetComponent<Text>();
    }
};

// The level an edit must leave: a whole number in the 64-bit range, clamped; else the one before.
int64_t Expected(int64_t before, std::string_view typed) {
    BigInt number;
    if (!BigInt::TryParse(typed, number) || number < std::numeric_limits<int64_t>::min() ||
        number > std::numeric_limits<int64_t>::max()) {
        return before;
    }
    if (number < MonsterSelectionUI::MIN_LEVEL) {
        return MonsterSelectionUI::MIN_LEVEL;
    }
    return number > MonsterSelectionUI::MAX_LEVEL ? MonsterSelectionUI::MAX_LEVEL : number.Value().get_si();
}

void Edit(Game& game, std::string_view typed) {
    int64_t before = game.selection->curMonsterLevel;
    // The field raises its event only for a text that differs from the one it holds.
    bool changed = game.levelField->GetText() != typed;
    game.levelField->SetText(std::string(typed));
    int64_t level = game.selection->curMonsterLevel;
    Require(level >= MonsterSelectionUI::MIN_LEVEL && level <= MonsterSelectionUI::MAX_LEVEL,
            "the level stays in [1, 10000]", std::to_string(level));
    Require(level == (changed ? Expected(before, typed) : before), "the level is the typed one clamped",
            std::to_string(level));
    Require(game.levelText->GetText() == "等级: " + std::to_string(level), "the screen shows the level",
            game.levelText->GetText());
    BattleSystem* battle = BattleSystem::instance;
    Require(battle->selectableMonsterLevel == level && battle->currentMonster->level == level,
            "the battle fights a monster of that level");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Game game;
    Edit(game, "1");
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        size_t end = input.find('\n');
        Edit(game, input.substr(0, end));
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    }
    return 0;
}
