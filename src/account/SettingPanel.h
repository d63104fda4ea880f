// The settings screen: who is playing, whether the time away is fought (离线战斗), the sign-out
// button, the gift-code field with its redeem button and the line that says how a redemption went,
// exporting and importing the account's save through files, and the list of its backups to restore one.
#pragma once

#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Routine.h"

class AutoSaveSystem;
class Button;
class InputField;
class LoginPanel;
class SceneObject;
class SaveExport;
class Text;
class Toggle;
class UIManager1;

class SettingPanel : public Component {
public:
    static constexpr const char* NONCE_CHARACTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

    // Engine moments: wires the buttons, names the account, and shows what an import or a restore
    // did before the game was built again (the tab bar then opens on this screen).
    void Start() override;
    // Shows the backups again whenever the save has kept a new one.
    void Update() override;
    // Frames pass quietly while the list shows every backup kept.
    uint64_t QuietFrames(float dt, uint64_t most) const override;

    // The redeem button: the typed code, signed and sent for the signed-in account; cdkResultText
    // follows the request and then says what came of it.
    void CDKExchange();
    // length characters, each drawn alike from NONCE_CHARACTERS by a generator made for the call.
    static std::string GenerateRandomString(int length);

    // 导出存档: the game saved, then written to the file the player picks.
    Routine ExportSave();
    // 导入存档: the picked file checked whole, then it replaces the account's save (the game
    // played so far kept as a backup) and is loaded as at sign-in.
    Routine ImportSave();
    // 恢复备份 on row `row` of the list, after the player confirms.
    Routine RestoreBackup(size_t row);
    // The list of backups, newest first, from the store.
    void ShowBackups();

    // Configured in the scene.
    Text* accountNameText = nullptr;
    // The account's 离线战斗, saved with its game.
    Toggle* offlineBattleToggle = nullptr;
    Button* Btn_Logout = nullptr;
    Button* Btn_CDK = nullptr;
    InputField* InputField_CDK = nullptr;
    Text* cdkResultText = nullptr;
    ::LoginPanel* LoginPanel = nullptr;
    Button* Btn_ExportSave = nullptr;
    Button* Btn_ImportSave = nullptr;
    Text* uiText_SaveStatus = nullptr;
    Text* uiText_NoBackups = nullptr;
    std::vector<SceneObject*> backupRows;
    std::vector<Text*> backupTimes;
    std::vector<Button*> restoreButtons;
    // The tab bar and this screen's panel on it.
    UIManager1* tabBar = nullptr;
    int tabIndex = 0;

private:
    void ShowStatus(const std::string& text);
    // Writes the accepted save over the account's and loads it as a sign-in does.
    void LoadReplaced(const SaveExport& contents, const std::string& done);

    // The save component that stays across scene loads, found when the screen starts.
    ::AutoSaveSystem* save = nullptr;
    int shownBackups = -1;  // the save's count of kept backups when the list was last shown
};
