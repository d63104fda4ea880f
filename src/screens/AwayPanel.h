// The welcome back: a box over the game with what the time away brought at sign-in, row by row, and
// while it is still being fought how far the fight has got; the player closes it.
#pragma once

#include <string>
#include <vector>

#include "core/Component.h"

class Button;
class ProgressBar;
class Text;

class AwayPanel : public Component {
public:
    // One row of figures: what it counts, and how much.
    struct Row {
        std::string label;
        std::string value;
    };
    // The most rows the box holds.
    static constexpr size_t MAX_ROWS = 10;

    AwayPanel() { receivesUpdates = false; }

    // Engine moments: wires the close button once the panel first shows.
    void Start() override;

    // What the time away brought, with a line under the rows (none when empty); 确定 closes it.
    void Show(const std::vector<Row>& rows, const std::string& note);
    // While the time away is fought: what it brought so far, and the bar `done` (0 to 1) full with its
    // caption. It cannot be closed before the fight is over.
    void ShowProgress(const std::vector<Row>& rows, float done, const std::string& caption);
    // 确定: the game again.
    void Close();

    // Widgets, wired by the scene; the panel is the object this component sits on. awayLabels[i] and
    // awayValues[i] make row i.
    Text* awayTitle = nullptr;
    std::vector<Text*> awayLabels;
    std::vector<Text*> awayValues;
    ProgressBar* awayProgress = nullptr;
    Text* awayProgressText = nullptr;
    Text* awayText = nullptr;
    Button* awayCloseButton = nullptr;

private:
    void ShowRows(const std::vector<Row>& rows);
    // The bar while the fight goes on, the close button once it is over.
    void ShowFighting(bool fighting);
};
