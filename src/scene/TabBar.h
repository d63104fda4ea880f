// Builds the tab bar at the top of the game root: one button per screen, named buttons[0] ... in
// the order of the panels they show, and the exit button beside them.
#pragma once

#include <vector>

class Button;
class Scene;
class SceneObject;

// The tab buttons, in the order of the panels they show.
std::vector<Button*> BuildTabBar(Scene& scene, SceneObject& root);
// The button of tab index, or nothing when the game has no such tab.
Button* FindTabButton(const Scene& scene, int index);
