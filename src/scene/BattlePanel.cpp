#include "scene/BattlePanel.h"

#include "battle/BattleSystem.h"
#include "core/Button.h"
#include "core/ProgressBar.h"
#include "core/Text.h"
#include "idle/OnLineMgr.h"
#include "save/AutoSaveSystem.h"
#include "scene/SceneBuilding.h"

namespace {
constexpr int STATUS_COLUMNS = 3;
}  // namespace

void BuildBattlePanel(Scene& scene, SceneObject& parent, BattleSystem& battle, OnLineMgr& earnings,
                      AutoSaveSystem& save) {
    SceneObject& panel = AddGroup(scene, "BattlePanel", parent, Layout::Kind::Vertical, 1);

    // A save that fails says so above everything else, until one goes through.
    save.uiText_SaveFailure = &AddWidget<Text>(scene, "uiText_SaveFailure", panel);
    save.uiText_SaveFailure->SetColor(Color::red);
    save.uiText_SaveFailure->GameObject().SetActive(false);

    // Player, monster and the drop chances side by side while the width holds them, so that a phone
    // screen shows the whole status above a log of half its height; fewer columns when narrower.
    SceneObject& status = AddGroup(scene, "StatusGrid", panel, Layout::Kind::Grid);
    status.GetComponent<Layout>()->columns = STATUS_COLUMNS;
    SceneObject& player = AddGroup(scene, "PlayerPanel", status, Layout::Kind::Vertical);
    battle.uiText_PlayerLevel = &AddWidget<Text>(scene, "uiText_PlayerLevel", player);
    battle.playerHealthBar = &AddWidget<ProgressBar>(scene, "playerHealthBar", player);
    battle.uiText_PlayerHealth = &AddWidget<Text>(scene, "uiText_PlayerHealth", player);
    battle.uiText_palayerstar = &AddWidget<Text>(scene, "uiText_palayerstar", player);
    SceneObject& monster = AddGroup(scene, "MonsterPanel", status, Layout::Kind::Vertical);
    battle.uiText_MonsterLevel = &AddWidget<Text>(scene, "uiText_MonsterLevel", monster);
    battle.monsterHealthBar = &AddWidget<ProgressBar>(scene, "monsterHealthBar", monster);
    battle.uiText_MonsterHealth = &AddWidget<Text>(scene, "uiText_MonsterHealth", monster);
    battle.uiText_AvailableStatPoints = &AddWidget<Text>(scene, "uiText_AvailableStatPoints", monster);
    SceneObject& chances = AddGroup(scene, "DropChancePanel", status, Layout::Kind::Vertical);
    battle.uiText_zbglText = &AddWidget<Text>(scene, "uiText_zbglText", chances);
    battle.uiText_dqzjText = &AddWidget<Text>(scene, "uiText_dqzjText", chances);

    // What a minute of play earns, right under the status, where the player looks first.
    earnings.m_MinuteTxt = &AddWidget<Text>(scene, "m_MinuteTxt", panel);

    SceneObject& speed = AddGroup(scene, "AttackSpeedRow", panel, Layout::Kind::Horizontal);
    battle.decreaseAttackSpeedButton = &AddButton(scene, "decreaseAttackSpeedButton", speed, "降低攻速");
    battle.uiText_gjsd = &AddWidget<Text>(scene, "uiText_gjsd", speed);
    battle.increaseAttackSpeedButton = &AddButton(scene, "increaseAttackSpeedButton", speed, "提升攻速");

    SceneObject& log = AddGroup(scene, "BattleLogScroll", panel, Layout::Kind::Scroll, 1);
    battle.uiText_BattleLog = &AddWidget<Text>(scene, "uiText_BattleLog", log);
}
