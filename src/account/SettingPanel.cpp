/*
 * Connects the settings widgets to sign-out, gift-code redemption, and the export, import and
 * restore of the account's save. Import and restore both end in LoadReplaced, which has the save
 * component write the new save and then has the login panel start the game over. The outcome
 * crosses that rebuild in the save component's replacedNotice, which Start shows on the new
 * screen. Update redraws the backup list when the save's backupsKept differs from the value last
 * drawn.
 */
#include "account/SettingPanel.h"

#include <algorithm>
#include <random>
#include <utility>

#include "account/CDKClientMgr.h"
#include "account/LoginPanel.h"
#include "account/UserInfoMgr.h"
#include "core/Button.h"
#include "core/Clock.h"
#include "core/Format.h"
#include "core/InputField.h"
#include "core/Log.h"
#include "core/PlayerDialogs.h"
#include "core/Prefs.h"
#include "core/Scene.h"
#include "core/SeededRandom.h"
#include "core/Text.h"
#include "core/Toggle.h"
#include "idle/OnLineMgr.h"
#include "save/AutoSaveSystem.h"
#include "save/GameData.h"
#include "save/GameDataJson.h"
#include "save/SaveBackups.h"
#include "save/SaveExport.h"
#include "screens/UIManager1.h"

namespace {
constexpr const char* NO_DIALOGS = "无法选择文件";
constexpr const char* NOT_SIGNED_IN = "未登录，没有可用的存档";

// The file name the export offers: the time it was made, so that exports never overwrite each other.
std::string ExportFileName() {
    std::string time = SaveBackups::ShownTime(Clock::IsoText(Clock::LocalNow()));
    // The old dashes must go before the blank becomes one, or the new dash would be erased too:
    // YYYY-MM-DD HH:MM:SS turns into YYYYMMDD-HHMMSS. Colons are not allowed in Windows file
    // names.
    std::erase(time, '-');
    std::erase(time, ':');
    std::replace(time.begin(), time.end(), ' ', '-');
    return "idle-rpg-save-" + time + ".json";
}
}  // namespace

void SettingPanel::Start() {
    save = GetScene().FindObjectOfType<::AutoSaveSystem>();
    const std::optional<Account>& account = UserInfoMgr::Instance().zeltoAccount;
    if (accountNameText) {
        accountNameText->SetText("当前账号：" + (account ? account->name : std::string("未登录")));
    }
    // The screens start before the tab bar, so the bar opens on this one.
    if (save && !save->replacedNotice.empty()) {
        if (uiText_SaveStatus) {
            // The exchange empties the notice as it is shown, so the next start of this screen
            // does not repeat it.
            uiText_SaveStatus->SetText(std::exchange(save->replacedNotice, {}));
        }
        if (tabBar) {
            tabBar->firstPanel = tabIndex;
        }
    }
    // The screens start once the save is loaded: the toggle shows the account's own choice.
    if (offlineBattleToggle) {
        // Setting the initial state must not count as a player's choice, so it notifies nobody and
        // the listener is added afterwards.
        offlineBattleToggle->SetIsOnWithoutNotify(OnLineMgr::offlineBattle);
        offlineBattleToggle->onValueChanged.AddListener([](bool on) { OnLineMgr::offlineBattle = on; });
    }
    if (Btn_Logout && LoginPanel) {
        Btn_Logout->onClick.AddListener([this] { LoginPanel->Logout(); });
    }
    if (Btn_CDK) {
        Btn_CDK->onClick.AddListener([this] { CDKExchange(); });
    }
    if (Btn_ExportSave) {
        Btn_ExportSave->onClick.AddListener([this] { StartCoroutine(ExportSave()); });
    }
    if (Btn_ImportSave) {
        Btn_ImportSave->onClick.AddListener([this] { StartCoroutine(ImportSave()); });
    }
    for (size_t row = 0; row < restoreButtons.size(); ++row) {
        // `row` is captured by value, so each button keeps its own index after the loop ends.
        // Every entry of restoreButtons must be set.
        restoreButtons[row]->onClick.AddListener([this, row] { StartCoroutine(RestoreBackup(row)); });
    }
}

void SettingPanel::Update() {
    // A difference in either direction counts. shownBackups starts at -1, so a count of 0 or more
    // gets the list drawn on the first update.
    if (save && save->backupsKept != shownBackups) {
        ShowBackups();
    }
}

uint64_t SettingPanel::QuietFrames(float, uint64_t most) const {
    // Must stay the same test as in Update: 0 asks for a frame at once, and a change tested only
    // there could wait behind skipped frames.
    return save && save->backupsKept != shownBackups ? 0 : most;
}

void SettingPanel::CDKExchange() {
    std::string code = InputField_CDK ? InputField_CDK->GetText() : std::string();
    Log::Info(code);
    const std::optional<Account>& account = UserInfoMgr::Instance().zeltoAccount;
    auto show = [this](const std::string& line) {
        if (cdkResultText) {
            cdkResultText->SetText(line);
        }
    };
    // `account` is dereferenced below for the identifier sent as character_id, so a signed-out
    // player has to stop here.
    if (!account) {
        Log::Error("未登录，无法兑换礼包码");
        show("兑换失败：请先登录");
        return;
    }
    Log::Info(account->unionId);
    // A new nonce for each press; the request carries it both in its body and in its sign.
    std::string nonce = GenerateRandomString(5);
    // The routine stops with this screen, so the line it reports to is always there.
    StartCoroutine(
        CDKClientMgr::StartRequest(CDKClientMgr(nonce, code, account->unionId), GetServices(), show));
}

std::string SettingPanel::GenerateRandomString(int length) {
    static constexpr std::string_view characters = NONCE_CHARACTERS;
    SeededRandom generator(std::random_device{}());
    std::string text;
    for (int i = 0; i < length; ++i) {
        // Range must leave out its upper bound: the 36 characters have indexes 0 to 35. A length
        // of 0 or less skips the loop and gives an empty string.
        text += characters[generator.Range(0, static_cast<int>(characters.size()))];
    }
    return text;
}

Routine SettingPanel::ExportSave() {
    PlayerDialogs* dialogs = GetServices().dialogs;
    // The contents are taken before the dialog opens, so the file holds the game as it was then,
    // not as it is when the player has picked a path.
    std::optional<SaveExport> contents = save ? save->ExportNow() : std::nullopt;
    if (!contents || !dialogs) {
        // When both are missing, the player is told about the sign-in, not the dialog.
        ShowStatus(contents ? NO_DIALOGS : NOT_SIGNED_IN);
        co_return;
    }
    std::shared_ptr<FileTask> file = dialogs->SaveFile(ExportFileName(), contents->ToFile());
    co_await WaitFor(file);
    // Backing out of the dialog is not a failure, so it leaves the status line alone.
    if (file->cancelled) {
        co_return;
    }
    ShowStatus(file->error.empty() ? "存档已导出到 " + file->path : "导出失败：" + file->error);
}

Routine SettingPanel::ImportSave() {
    PlayerDialogs* dialogs = GetServices().dialogs;
    if (!dialogs) {
        ShowStatus(NO_DIALOGS);
        co_return;
    }
    std::shared_ptr<FileTask> file = dialogs->OpenFile();
    co_await WaitFor(file);
    if (file->cancelled) {
        co_return;
    }
    SaveExport contents;
    std::string error = file->error;
    // One string carries either failure: a file the dialog could not read is not parsed, and its
    // error is shown as it came. The account's save is not touched until both steps have passed.
    if (error.empty() && !SaveExport::FromFile(file->contents, contents, error)) {
        Log::Warning("存档文件 " + file->path + " 未导入：" + error);
    }
    if (!error.empty()) {
        ShowStatus("导入失败：" + error);
        co_return;
    }
    LoadReplaced(contents, "已导入存档 " + file->path + "（导出于 " +
                               SaveBackups::ShownTime(contents.exportedAt) + "）");
}

Routine SettingPanel::RestoreBackup(size_t row) {
    Prefs* prefs = GetServices().prefs;
    PlayerDialogs* dialogs = GetServices().dialogs;
    std::string id = save ? save->SignedInId() : std::string();
    // The list is read from the store again, and `row` counts into it in the order in which
    // ShowBackups fills the rows.
    std::vector<SaveBackups::Backup> backups =
        prefs && !id.empty() ? SaveBackups::List(*prefs, id) : std::vector<SaveBackups::Backup>();
    // Without a store or a signed-in account the list is empty, so this test covers those cases as
    // well as a row past the end.
    if (row >= backups.size() || !dialogs) {
        co_return;
    }
    SaveExport contents;
    contents.saveDocument = backups[row].document;
    std::string shown = SaveBackups::ShownTime(backups[row].time);
    GameData data;
    std::string error;
    // `data` is thrown away; the read only proves that the backup loads, before the player is
    // asked and before anything is replaced.
    if (!GameDataJson::Read(contents.saveDocument, data, error)) {
        ShowStatus("这份备份无法读取：" + error);
        co_return;
    }
    std::shared_ptr<ConfirmTask> answer =
        dialogs->Confirm(Format("恢复 {0} 的备份？当前的进度会先另存为一份备份。", shown));
    co_await WaitFor(answer);
    // `contents` and `shown` were copied before the question, so a backup kept while the dialog
    // was open cannot change which one is restored.
    if (answer->yes) {
        LoadReplaced(contents, "已恢复 " + shown + " 的备份");
    }
}

void SettingPanel::LoadReplaced(const SaveExport& contents, const std::string& done) {
    // A null `save` ends the test before Replace is called, and the message then says that nobody
    // is signed in.
    if (!save || !save->Replace(contents)) {
        ShowStatus(save ? "存档无法写入，什么都没有改变" : NOT_SIGNED_IN);
        return;
    }
    Log::Info(done);
    // The game is built again; the screen of the new one says what happened.
    save->replacedNotice = done;
    if (LoginPanel) {
        LoginPanel->SignInAgain();
    }
}

void SettingPanel::ShowBackups() {
    Prefs* prefs = GetServices().prefs;
    std::string id = save ? save->SignedInId() : std::string();
    std::vector<SaveBackups::Backup> backups;
    if (prefs && !id.empty()) {
        backups = SaveBackups::List(*prefs, id);
    }
    // The rows are fixed in the scene: with five rows and two backups, rows 0 and 1 are filled and
    // 2 to 4 hidden, while backups beyond the last row are not shown. backupTimes needs an entry
    // for each row.
    for (size_t row = 0; row < backupRows.size(); ++row) {
        bool shown = row < backups.size();
        backupRows[row]->SetActive(shown);
        if (shown) {
            backupTimes[row]->SetText(SaveBackups::ShownTime(backups[row].time));
        }
    }
    if (uiText_NoBackups) {
        uiText_NoBackups->GameObject().SetActive(backups.empty());
    }
    // Recording the count ends the redraw; otherwise Update would read the store again every
    // frame.
    shownBackups = save ? save->backupsKept : -1;
}

void SettingPanel::ShowStatus(const std::string& text) {
    // Logged first, so the message is still recorded when the scene has no status text.
    Log::Info(text);
    if (uiText_SaveStatus) {
        uiText_SaveStatus->SetText(text);
    }
}
