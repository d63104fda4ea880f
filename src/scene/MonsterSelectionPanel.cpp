/*
 * Builds the selection controls and stores a pointer to each in the MonsterSelectionUI that sits
 * on the panel itself. The type and rank buttons come from that class's own tables, whose rows
 * give the member to fill, the object's name and the enum value behind the caption. A new table
 * row therefore gets its button here without further code.
 */
#include "scene/MonsterSelectionPanel.h"

#include "core/Button.h"
#include "core/Format.h"
#include "core/InputField.h"
#include "core/Text.h"
#include "scene/SceneBuilding.h"
#include "screens/MonsterSelectionUI.h"

namespace {
// Six kinds fill one row of four and one of two; seven weathers or seven ranks fill four and
// three.
constexpr int GRID_COLUMNS = 4;
constexpr int GROUP_SPACING = 12;

SceneObject& AddButtonGrid(Scene& scene, const char* name, SceneObject& parent) {
    SceneObject& grid = AddGroup(scene, name, parent, Layout::Kind::Grid);
    grid.GetComponent<Layout>()->columns = GRID_COLUMNS;
    return grid;
}
}  // namespace

MonsterSelectionUI& BuildMonsterSelectionPanel(Scene& scene, SceneObject& parent) {
    SceneObject& panel = AddGroup(scene, "selectionPanel", parent, Layout::Kind::Vertical);
    panel.GetComponent<Layout>()->spacing = GROUP_SPACING;
    MonsterSelectionUI& selection = panel.AddComponent<MonsterSelectionUI>();
    selection.selectionPanel = &panel;

    SceneObject& choice = AddGroup(scene, "SelectionTextGrid", panel, Layout::Kind::Grid);
    choice.GetComponent<Layout>()->columns = 2;
    selection.selectedTypeText = &AddWidget<Text>(scene, "selectedTypeText", choice);
    selection.selectedRankText = &AddWidget<Text>(scene, "selectedRankText", choice);
    selection.levelInputField = &AddWidget<InputField>(scene, "levelInputField", panel);
    // The range is formatted from the screen's own constants, so the prompt follows when they
    // change.
    selection.levelInputField->SetPlaceholder(
        Format("输入怪物等级（{0}-{1}）", MonsterSelectionUI::MIN_LEVEL, MonsterSelectionUI::MAX_LEVEL));

    // The six kinds that also name the equipment sets, the seven weathers, then the ranks.
    SceneObject& setTypes = AddButtonGrid(scene, "SetTypeButtonGrid", panel);
    SceneObject& weathers = AddButtonGrid(scene, "WeatherTypeButtonGrid", panel);
    for (const auto& entry : MonsterSelectionUI::TypeButtons()) {
        // The split rests on the order of the MonsterType values: those before Wind go to the
        // first grid, Wind and those after it to the second.
        SceneObject& grid = entry.type < MonsterType::Wind ? setTypes : weathers;
        selection.*entry.field = &AddButton(scene, entry.fieldName, grid,
                                            MonsterSelectionUI::GetMonsterTypeName(entry.type).c_str());
    }
    SceneObject& ranks = AddButtonGrid(scene, "RankButtonGrid", panel);
    for (const auto& entry : MonsterSelectionUI::RankButtons()) {
        selection.*entry.field = &AddButton(scene, entry.fieldName, ranks,
                                            MonsterSelectionUI::GetMonsterRankName(entry.rank).c_str());
    }
    return selection;
}
