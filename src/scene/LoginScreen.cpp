#include "scene/LoginScreen.h"

#include "account/LoginPanel.h"
#include "core/Button.h"
#include "core/Image.h"
#include "core/Text.h"
#include "scene/SceneBuilding.h"

namespace {
constexpr int ICON_SIZE = 128;
// The title takes twice the spare height the log box does.
constexpr int TITLE_STRETCH = 2;
constexpr int LOG_STRETCH = 1;

// The game's icon and name large, who played last, and the button, together in the middle.
void BuildTitle(Scene& scene, SceneObject& screen, LoginPanel& login) {
    SceneObject& title = AddGroup(scene, "loginTitleBlock", screen, Layout::Kind::Vertical, TITLE_STRETCH);
    Layout& column = *title.GetComponent<Layout>();
    column.centred = true;
    column.spacing = 12;
    Image& icon = AddWidget<Image>(scene, "loginIcon", title);
    icon.SetSprite("idle-rpg");
    icon.SetSize(ICON_SIZE);
    icon.SetFramed(false);
    AddWidget<Text>(scene, "loginTitle", title).SetText("挂机RPG");
    AddWidget<Text>(scene, "loginTagline", title).SetText("单机挂机角色扮演游戏");
    login.lastAccountText = &AddWidget<Text>(scene, "lastAccountText", title);
    login.lastAccountText->GameObject().SetActive(false);
    login.loginBtn = &AddButton(scene, "loginBtn", title, "登录");
}
}  // namespace

LoginPanel& BuildLoginScreen(Scene& scene, SceneObject& game) {
    SceneObject& screen = scene.CreateObject("LoginPanel");
    screen.AddComponent<Layout>(Layout::Kind::Vertical);
    LoginPanel& login = screen.AddComponent<LoginPanel>();
    login.game = &game;
    BuildTitle(scene, screen, login);
    // The engine log stays in reach, small, under its heading: a grid of one column, so that the log
    // box takes a third of the spare height instead of the most of it, as the battle log does.
    SceneObject& box = AddGroup(scene, "logBox", screen, Layout::Kind::Grid, LOG_STRETCH);
    AddWidget<Text>(scene, "logTitle", box).SetText("日志");
    SceneObject& log = AddGroup(scene, "logScroll", box, Layout::Kind::Scroll, 1);
    login.logText = &AddWidget<Text>(scene, "logText", log);
    login.logText->SetRichText(false);
    return login;
}
