/*
 * Connects the exit button to the scene's Quit, or logs a warning when none is wired.
 */
#include "screens/ExitGameScript.h"

#include "core/Button.h"
#include "core/Log.h"
#include "core/Scene.h"

void ExitGameScript::Start() {
    if (exitButton) {
        exitButton->onClick.AddListener([this] { ExitGame(); });
    } else {
        Log::Warning("退出按钮未设置: exitButton");
    }
}

void ExitGameScript::ExitGame() {
    GetScene().Quit();
}
