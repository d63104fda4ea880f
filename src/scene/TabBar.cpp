#include "scene/TabBar.h"

#include <string>

#include "core/Button.h"
#include "scene/GameTabs.h"
#include "scene/SceneBuilding.h"
#include "screens/ExitGameScript.h"

namespace {
std::string TabButtonName(size_t index) {
    return "buttons[" + std::to_string(index) + "]";
}
}  // namespace

std::vector<Button*> BuildTabBar(Scene& scene, SceneObject& root) {
    // One row of equal cells across the window: the tabs, then the exit button.
    SceneObject& bar = AddGroup(scene, "tabBar", root, Layout::Kind::Grid);
    std::span<const GameTab> tabs = GameTabs();
    bar.GetComponent<Layout>()->columns = static_cast<int>(tabs.size()) + 1;
    std::vector<Button*> buttons;
    for (size_t i = 0; i < tabs.size(); ++i) {
        buttons.push_back(&AddButton(scene, TabButtonName(i).c_str(), bar, tabs[i].label));
    }
    // On the bar, so the player can leave from every screen.
    bar.AddComponent<ExitGameScript>().exitButton = &AddButton(scene, "exitButton", bar, "退出游戏");
    return buttons;
}

Button* FindTabButton(const Scene& scene, int index) {
    SceneObject* object = index >= 0 ? scene.FindObject(TabButtonName(static_cast<size_t>(index))) : nullptr;
    return object ? object->GetComponent<Button>() : nullptr;
}
