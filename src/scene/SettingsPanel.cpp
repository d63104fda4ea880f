/*
 * Builds the settings controls from top to bottom and hands those the screen works with to the
 * SettingPanel on the panel's own object. It lays out and wires but gives the buttons no actions;
 * the one listener added here passes Enter in the code field on to the redeem button. The backup
 * rows are made up front in a fixed number, so they exist, hidden, before any backup is listed.
 */
#include "scene/SettingsPanel.h"

#include <string>

#include "account/SettingPanel.h"
#include "core/Button.h"
#include "core/InputField.h"
#include "core/Text.h"
#include "core/Toggle.h"
#include "save/SaveBackups.h"
#include "scene/SceneBuilding.h"

namespace {
// A line that explains the control above it, a shade dimmer than the controls.
constexpr Color HINT_COLOUR{0.66f, 0.69f, 0.73f, 1.0f};

// Names a list element after its field: backupRows and 2 give backupRows[2]. The result is a
// temporary that lives until the end of the calling statement, so its c_str() is valid for the
// whole call that receives it.
std::string Indexed(const char* name, size_t index) {
    return std::string(name) + "[" + std::to_string(index) + "]";
}

// One row a backup: its time and its restore button, hidden while there is no backup for it.
void BuildBackupList(Scene& scene, SceneObject& panel, SettingPanel& settings) {
    SceneObject& list = AddGroup(scene, "BackupList", panel, Layout::Kind::Vertical);
    AddWidget<Text>(scene, "uiText_BackupTitle", list).SetText("存档备份（每10分钟一份，保留最近5份）");
    settings.uiText_NoBackups = &AddWidget<Text>(scene, "uiText_NoBackups", list);
    // Starts visible while the rows below start hidden, so the list reads as empty until it is
    // filled.
    settings.uiText_NoBackups->SetText("暂无备份");
    // A pass appends one entry to each of the three vectors, so one index means the same row in
    // backupRows, backupTimes and restoreButtons.
    for (size_t row = 0; row < SaveBackups::MAX_KEPT; ++row) {
        SceneObject& line =
            AddGroup(scene, Indexed("backupRows", row).c_str(), list, Layout::Kind::Horizontal);
        settings.backupRows.push_back(&line);
        settings.backupTimes.push_back(&AddWidget<Text>(scene, Indexed("backupTimes", row).c_str(), line));
        settings.restoreButtons.push_back(
            &AddButton(scene, Indexed("Btn_RestoreBackup", row).c_str(), line, "恢复备份"));
        line.SetActive(false);
    }
}
}  // namespace

SettingPanel& BuildSettingsPanel(Scene& scene, SceneObject& parent) {
    SceneObject& panel = AddGroup(scene, "SettingPanel", parent, Layout::Kind::Vertical);
    SettingPanel& settings = panel.AddComponent<SettingPanel>();
    settings.accountNameText = &AddWidget<Text>(scene, "accountNameText", panel);
    settings.offlineBattleToggle = &AddWidget<Toggle>(scene, "offlineBattleToggle", panel);
    settings.offlineBattleToggle->SetLabel("离线战斗");
    Text& hint = AddWidget<Text>(scene, "offlineBattleHint", panel);
    hint.SetText("开启后，离开游戏的时间在下次登录时真实战斗（最多7天，其余按每分钟收益结算）");
    hint.SetColor(HINT_COLOUR);
    SceneObject& codeRow = AddGroup(scene, "GiftCodeRow", panel, Layout::Kind::Horizontal);
    settings.InputField_CDK = &AddWidget<InputField>(scene, "InputField_CDK", codeRow);
    settings.InputField_CDK->SetPlaceholder("输入礼包码");
    // The submit listener below looks Btn_CDK up when Enter is pressed, not when it is registered,
    // so the field must still point to a live button then.
    settings.Btn_CDK = &AddButton(scene, "Btn_CDK", codeRow, "兑换");
    // Under the field: how the redemption goes.
    settings.cdkResultText = &AddWidget<Text>(scene, "cdkResultText", panel);
    settings.cdkResultText->SetRichText(false);
    // Enter in the field redeems, as the button beside it does.
    settings.InputField_CDK->onSubmit.AddListener([&settings] { settings.Btn_CDK->Click(); });
    SceneObject& saveRow = AddGroup(scene, "SaveFileRow", panel, Layout::Kind::Horizontal);
    settings.Btn_ExportSave = &AddButton(scene, "Btn_ExportSave", saveRow, "导出存档");
    settings.Btn_ImportSave = &AddButton(scene, "Btn_ImportSave", saveRow, "导入存档");
    settings.uiText_SaveStatus = &AddWidget<Text>(scene, "uiText_SaveStatus", panel);
    BuildBackupList(scene, panel, settings);
    settings.Btn_Logout = &AddButton(scene, "Btn_Logout", panel, "退出登录");
    return settings;
}
