// The tab bar: button i shows panel i of the game root and hides every other panel. Which panels
// and buttons it pairs is the scene's choice; the first panel shows at start, unless a screen that
// starts before the bar asks for its own.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Component.h"

class Button;
class SceneObject;

class UIManager1 : public Component {
public:
    UIManager1() { receivesUpdates = false; }

    // Engine moments: shows firstPanel and wires the buttons.
    void Start() override;

    // Shows the panel of that index and hides the others; an index outside the panels hides all.
    void SwitchPanel(int32_t panelIndex);

    // Paired by index, wired by the scene.
    std::vector<SceneObject*> panels;
    std::vector<Button*> buttons;
    int32_t firstPanel = 0;
};
