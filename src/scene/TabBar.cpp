#include "scene/TabBar.h"

#include <array>
#include <string>

#include "core/Button.h"
#include "scene/SceneBuilding.h"
#include "screens/ExitGameScript.h"

namespace {
// Battle, equipment, stats, monster selection, settings.
constexpr std::array TAB_LABELS = {"战斗", "装备", "属性", "怪物", "设置"};

std::string TabButtonName(size_t index) {
    return "buttons[" + std::to_string(index) + "]";
}
}  // namespace

std::vector<Button*> BuildTabBar(Scene& scene, SceneObject& root) {
    // One row of equal cells across the window: the tabs, then the exit button.
    SceneObject& bar = AddGroup(scene, "tabBar", root, Layout::Kind::Grid);
    bar.GetComponent<Layout>()->columns = static_cast<int>(TAB_LABELS.size()) + 1;
    std::vector<Button*> buttons;
    for (size_t i = 0; i < TAB_LABELS.size(); ++i) {
        buttons.push_back(&AddButton(scene, TabButtonName(i).c_str(), bar, TAB_LABELS[i]));
    }
    // On the bar, so the player can leave from every screen.
    bar.AddComponent<ExitGameScript>().exitButton = &AddButton(scene, "exitButton", bar, "退出游戏");
    return buttons;
}

Button* FindTabButton(const Scene& scene, int index) {
    SceneObject* object = index >= 0 ? scene.FindObject(TabButtonName(static_cast<size_t>(index))) : nullptr;
    return object ? object->GetComponent<Button>() : nullptr;
}
