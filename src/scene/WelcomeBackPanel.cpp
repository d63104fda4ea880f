/*
 * Builds the overlay that greets a returning player and reports on the time away: an outer modal
 * group with a framed box inside, whose children stack in the order they are made. The figures go
 * into a fixed number of label and value pairs created up front. The AwayPanel on the outer object
 * receives pointers to the title, the pairs, the progress bar, the texts and the close button.
 */
#include "scene/WelcomeBackPanel.h"

#include <string>

#include "core/Button.h"
#include "core/ProgressBar.h"
#include "core/Text.h"
#include "scene/SceneBuilding.h"
#include "screens/AwayPanel.h"

namespace {
// Labels a shade dimmer than their figures, the heading in the gold of the game's gains.
constexpr Color LABEL_COLOUR{0.66f, 0.69f, 0.73f, 1.0f};
constexpr Color HEADING_COLOUR{1.0f, 0.84f, 0.0f, 1.0f};
constexpr int ROW_COLUMNS = 2;
constexpr int ROW_SPACING = 6;
constexpr int BOX_SPACING = 12;

std::string Indexed(const char* name, size_t index) {
    return std::string(name) + "[" + std::to_string(index) + "]";
}

// Takes the name as a std::string so that a result of Indexed can be passed straight in; it
// outlives the call that uses its c_str().
Text& AddPlainText(Scene& scene, const std::string& name, SceneObject& parent) {
    Text& text = AddWidget<Text>(scene, name.c_str(), parent);
    text.SetRichText(false);
    return text;
}

// Each figure beside what it counts; rows that a summary does not use stay hidden.
void BuildRows(Scene& scene, SceneObject& box, AwayPanel& away) {
    SceneObject& rows = AddGroup(scene, "awayRows", box, Layout::Kind::Grid);
    rows.GetComponent<Layout>()->columns = ROW_COLUMNS;
    rows.GetComponent<Layout>()->spacing = ROW_SPACING;
    // Label and value are made back to back because the two-column grid places them by order:
    // awayLabels[0] lands beside awayValues[0]. Both vectors grow together, so one index serves
    // both.
    for (size_t row = 0; row < AwayPanel::MAX_ROWS; ++row) {
        Text& label = AddPlainText(scene, Indexed("awayLabels", row), rows);
        label.SetColor(LABEL_COLOUR);
        away.awayLabels.push_back(&label);
        away.awayValues.push_back(&AddPlainText(scene, Indexed("awayValues", row), rows));
        // Label and value are separate objects, so showing a row later means activating both.
        label.GameObject().SetActive(false);
        away.awayValues.back()->GameObject().SetActive(false);
    }
}
}  // namespace

AwayPanel& BuildWelcomeBackPanel(Scene& scene, SceneObject& game) {
    SceneObject& panel = AddGroup(scene, "awayPanel", game, Layout::Kind::Overlay);
    panel.GetComponent<Layout>()->centred = true;
    panel.GetComponent<Layout>()->modal = true;
    // Closed before the AwayPanel and the widgets are added, so that they only come to life when
    // the panel first opens.
    panel.SetActive(false);
    AwayPanel& away = panel.AddComponent<AwayPanel>();
    SceneObject& box = AddGroup(scene, "awayBox", panel, Layout::Kind::Vertical);
    Layout& column = *box.GetComponent<Layout>();
    column.framed = true;
    column.spacing = BOX_SPACING;
    away.awayTitle = &AddPlainText(scene, "awayTitle", box);
    away.awayTitle->SetText("欢迎回来！");
    away.awayTitle->SetColor(HEADING_COLOUR);
    BuildRows(scene, box, away);
    // The bar with its caption inside, while the time away is being fought.
    away.awayProgress = &AddWidget<ProgressBar>(scene, "awayProgress", box);
    away.awayProgressText = &AddPlainText(scene, "awayProgressText", box);
    away.awayText = &AddPlainText(scene, "awayText", box);
    away.awayText->SetColor(LABEL_COLOUR);
    SceneObject& buttons = AddGroup(scene, "awayButtonRow", box, Layout::Kind::Vertical);
    buttons.GetComponent<Layout>()->centred = true;
    away.awayCloseButton = &AddButton(scene, "awayCloseButton", buttons, "确定");
    return away;
}
