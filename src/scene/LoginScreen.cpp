#include "scene/LoginScreen.h"

#include "account/LoginPanel.h"
#include "core/Button.h"
#include "core/Text.h"
#include "scene/SceneBuilding.h"

LoginPanel& BuildLoginScreen(Scene& scene, SceneObject& game) {
    SceneObject& screen = scene.CreateObject("LoginPanel");
    screen.AddComponent<Layout>(Layout::Kind::Vertical);
    LoginPanel& login = screen.AddComponent<LoginPanel>();
    login.game = &game;
    AddWidget<Text>(scene, "loginTitle", screen).SetText("挂机RPG");
    login.loginBtn = &AddButton(scene, "loginBtn", screen, "登录");
    SceneObject& log = AddGroup(scene, "logScroll", screen, Layout::Kind::Scroll, 1);
    login.logText = &AddWidget<Text>(scene, "logText", log);
    login.logText->SetRichText(false);
    return login;
}
