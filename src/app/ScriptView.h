// The game's window as a script sees it when it plays in one (--script --window): each frame shown
// as in play, its picture saved on request, and a game started again shown in place of the old one.
#pragma once

#include <string>

class Scene;

class ScriptView {
public:
    virtual ~ScriptView() = default;

    // After every frame of the game: the window follows the scene and draws what changed.
    virtual void ShowFrame() = 0;
    // The window as it looks now, as a PNG at `path`; false with the reason when it can't be written.
    virtual bool SaveScreenshot(const std::string& path, std::string& error) = 0;
    // The game started again (restart, crash): the old scene is gone, the window shows `scene` now.
    virtual void ShowScene(Scene& scene) = 0;
};
