#include "scene/SettingsPanel.h"

#include "account/SettingPanel.h"
#include "core/Button.h"
#include "core/InputField.h"
#include "scene/SceneBuilding.h"

SettingPanel& BuildSettingsPanel(Scene& scene, SceneObject& parent) {
    SceneObject& panel = AddGroup(scene, "SettingPanel", parent, Layout::Kind::Vertical);
    SettingPanel& settings = panel.AddComponent<SettingPanel>();
    SceneObject& codeRow = AddGroup(scene, "GiftCodeRow", panel, Layout::Kind::Horizontal);
    settings.InputField_CDK = &AddWidget<InputField>(scene, "InputField_CDK", codeRow);
    settings.InputField_CDK->SetPlaceholder("输入礼包码");
    settings.Btn_CDK = &AddButton(scene, "Btn_CDK", codeRow, "兑换");
    settings.Btn_Logout = &AddButton(scene, "Btn_Logout", panel, "退出登录");
    return settings;
}
