/*
 * Creates the stat controls under one vertical group and stores them in the Sxfp on that group's
 * object, which the caller gets back. No points are read or spent here; the code sets only
 * captions, the placeholder and the layout.
 */
#include "scene/StatsPanel.h"

#include "core/Button.h"
#include "core/InputField.h"
#include "core/Text.h"
#include "scene/SceneBuilding.h"
#include "screens/Sxfp.h"

namespace {
constexpr int GROUP_SPACING = 10;
}  // namespace

Sxfp& BuildStatsPanel(Scene& scene, SceneObject& parent) {
    SceneObject& panel = AddGroup(scene, "StatPanel", parent, Layout::Kind::Vertical);
    panel.GetComponent<Layout>()->spacing = GROUP_SPACING;
    Sxfp& stats = panel.AddComponent<Sxfp>();

    stats.availableStatPointsText = &AddWidget<Text>(scene, "availableStatPointsText", panel);
    stats.statInputField = &AddWidget<InputField>(scene, "statInputField", panel);
    stats.statInputField->SetPlaceholder("输入要分配的点数");
    stats.statHintText = &AddWidget<Text>(scene, "statHintText", panel);
    stats.statHintText->SetRichText(false);

    // One row per attribute: its points, then the button that spends on it.
    SceneObject& attributes = AddGroup(scene, "StatGrid", panel, Layout::Kind::Grid);
    // With two columns the grid pairs its children by creation order, so each attribute's text is
    // made directly before its button; an extra child in between would shift the pairs after it.
    attributes.GetComponent<Layout>()->columns = 2;
    stats.strengthText = &AddWidget<Text>(scene, "strengthText", attributes);
    stats.strength1 = &AddButton(scene, "strength1", attributes, "攻击");
    stats.vitalityText = &AddWidget<Text>(scene, "vitalityText", attributes);
    stats.vitality1 = &AddButton(scene, "vitality1", attributes, "生命");
    stats.enduranceText = &AddWidget<Text>(scene, "enduranceText", attributes);
    stats.endurance1 = &AddButton(scene, "endurance1", attributes, "防御");

    // Goes under the panel rather than the grid, so it takes no cell among the attribute pairs.
    stats.resetButton = &AddButton(scene, "resetButton", panel, "重置属性点");
    return stats;
}
