// The welcome back: a panel over the battle screen that shows what the idle earnings paid at
// sign-in for the time away (and whatever else they have to tell), until the player closes it.
#pragma once

#include <string>
#include <vector>

#include "core/Component.h"

class Button;
class Text;

class AwayPanel : public Component {
public:
    AwayPanel() { receivesUpdates = false; }

    // Engine moments: wires the close button once the panel first shows.
    void Start() override;

    // Shows the lines, one under the other, over the battle screen.
    void Show(const std::vector<std::string>& lines);
    // 确定: the battle screen again.
    void Close();

    // Widgets, wired by the scene; the panel is the object this component sits on.
    Text* awayText = nullptr;
    Button* awayCloseButton = nullptr;
};
