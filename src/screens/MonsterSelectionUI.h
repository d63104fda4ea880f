// The monster selection screen: the player picks the type, rank and level of the monster the
// battle farms, and every pick replaces the monster being fought at once. The buttons of the
// choice in force are drawn chosen and the level field shows the level in force.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/Component.h"
#include "core/Enums.h"
#include "core/RecordFields.h"

class BattleSystem;
class Button;
class InputField;
class SceneObject;
class Text;

class MonsterSelectionUI : public Component {
public:
    static constexpr int64_t MIN_LEVEL = 1;
    static constexpr int64_t MAX_LEVEL = 10000;

    // A button of the screen and the type or rank it picks: the scene names the button's object
    // after the field and labels it from this screen's names.
    struct TypeButton {
        Button* MonsterSelectionUI::*field;
        const char* fieldName;
        MonsterType type;
    };
    struct RankButton {
        Button* MonsterSelectionUI::*field;
        const char* fieldName;
        MonsterRank rank;
    };

    MonsterSelectionUI() { receivesUpdates = false; }

    // Engine moments: wires the twenty buttons and the level field, takes the monster of a
    // waiting save, shows the choice. The battle keeps its monster until the player picks.
    void Start() override;

    // The player's picks; each hands the whole choice to the battle (Se) and shows it.
    void SelectMonsterType(MonsterType type);
    void SelectMonsterRank(MonsterRank rank);
    // Every edit of the level field, even one that does not read as a number.
    void SelectLevel(std::string_view content);
    // The two texts of the choice, and which type and rank buttons are drawn chosen.
    void UpdateSelectionText();

    // The battle the choices go to: the live one, if any.
    BattleSystem* battleSystem() const;

    // This screen's own names; its God rank reads "神级级" where the battle's reads "神级".
    static std::string GetMonsterTypeName(MonsterType type);
    static std::string GetMonsterRankName(MonsterRank rank);
    // The buttons in the order the screen lays them out.
    static std::span<const TypeButton> TypeButtons();
    static std::span<const RankButton> RankButtons();
    // The choice by name, for the script runner (read only).
    static std::span<const RecordField<MonsterSelectionUI>> Fields();

    // The screen's panel and widgets, wired by the scene.
    SceneObject* selectionPanel = nullptr;
    Button* normalButton = nullptr;
    Button* goldButton = nullptr;
    Button* expButton = nullptr;
    Button* damageButton = nullptr;
    Button* defenseButton = nullptr;
    Button* healthButton = nullptr;
    Button* minionButton = nullptr;
    Button* warriorButton = nullptr;
    Button* commanderButton = nullptr;
    Button* monarchButton = nullptr;
    Button* emperorButton = nullptr;
    Button* godButton = nullptr;
    Button* supergodButton = nullptr;
    Button* windButton = nullptr;
    Button* rainButton = nullptr;
    Button* thunderButton = nullptr;
    Button* cloudButton = nullptr;
    Button* fogButton = nullptr;
    Button* sunnyButton = nullptr;
    Button* skyButton = nullptr;
    Text* selectedTypeText = nullptr;
    Text* selectedRankText = nullptr;
    InputField* levelInputField = nullptr;

    // The current choice.
    MonsterType curMonsterType = MonsterType::Normal;
    MonsterRank curMonsterRank = MonsterRank::Minion;
    int64_t curMonsterLevel = 1;

private:
    void WireButtons();
    void TakeWaitingSave();
    void TellBattle();
    void ShowLevelInField();
};
