// The game window's keys: Ctrl+1 to Ctrl+5 switch to those tabs while the game is shown, and Esc
// closes the item detail. Tab order and Enter in a field come with the controls themselves.
#pragma once

class QWidget;
class Scene;

class GameKeys {
public:
    // The keys work anywhere in `window`, a field with the cursor included, on `scene`'s screens;
    // the scene outlives the window.
    static void Install(QWidget& window, const Scene& scene);

    static constexpr int TAB_KEYS = 5;
};
