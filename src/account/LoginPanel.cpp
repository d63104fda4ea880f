#include "account/LoginPanel.h"

#include "account/UserInfoMgr.h"
#include "core/AccountSdk.h"
#include "core/Button.h"
#include "core/ClientSettings.h"
#include "core/Format.h"
#include "core/PlayerDialogs.h"
#include "core/Prefs.h"
#include "core/Scene.h"
#include "core/Services.h"
#include "core/StaticFields.h"
#include "core/Text.h"
#include "save/AutoSaveSystem.h"
#include "save/SaveBackups.h"
#include "save/SaveExport.h"

void LoginPanel::Awake() {
    StartCoroutine(Opening());
}

void LoginPanel::OnDestroy() {
    StopMirroring();
}

void LoginPanel::StopMirroring() {
    if (logSubscription) {
        Log::Unsubscribe(logSubscription);
        logSubscription = 0;
    }
}

Routine LoginPanel::Opening() {
    logSubscription =
        Log::Subscribe([this](LogLevel level, std::string_view line) { HandleLog(line, {}, level); });
    Log::Info("开始");
    if (AccountSdk* accounts = GetServices().accounts) {
        AccountSdkOptions options;
        if (const ClientSettings* settings = GetServices().settings) {
            options.clientId = settings->clientId;
            options.clientToken = settings->clientToken;
        }
        options.region = 0;
        options.language = "zh-Hans";
        options.logging = true;
        accounts->Init(options);
    }
    Log::Info("结束");
    // Nothing follows the silent sign-in here, so it runs as a routine of its own.
    StartCoroutine(LoginAsync());
    co_return;
}

Routine LoginPanel::LoginAsync() {
    AccountSdk* accounts = GetServices().accounts;
    if (!accounts) {
        Log::Info("获取用户信息失败 没有账号服务");
        co_return;
    }
    std::shared_ptr<AccountTask> task = accounts->GetCurrentAccount();
    co_await WaitFor(task);
    if (!task->error.empty()) {
        Log::Info("获取用户信息失败 " + task->error);
        co_return;
    }
    if (task->account) {
        UserInfoMgr::Instance().zeltoAccount = task->account;
        LoginSuccess();
        co_return;
    }
    if (loginBtn) {
        loginBtn->onClick.RemoveAllListeners();
        loginBtn->onClick.AddListener([this] { OnClickLoginBtn(); });
    }
    GreetLastAccount(*accounts);
}

// Shown only while there is someone to greet: a first start shows no empty line.
void LoginPanel::GreetLastAccount(const AccountSdk& accounts) {
    if (!lastAccountText) {
        return;
    }
    std::string name = accounts.LastAccountName();
    lastAccountText->SetText(name.empty() ? "" : "上次登录：" + name);
    lastAccountText->GameObject().SetActive(!name.empty());
}

void LoginPanel::OnClickLoginBtn() {
    StartCoroutine(SignIn());
}

Routine LoginPanel::SignIn() {
    AccountSdk* accounts = GetServices().accounts;
    if (!accounts) {
        Log::Info(Format("登录失败，出现异常：{0}", "没有账号服务"));
        co_return;
    }
    std::shared_ptr<AccountTask> task = accounts->Login({"public_profile"});
    co_await WaitFor(task);
    if (task->cancelled) {
        Log::Info("用户取消登录");
        co_return;
    }
    if (!task->error.empty() || !task->account) {
        Log::Info(Format("登录失败，出现异常：{0}", task->error.empty() ? "没有账号" : task->error));
        co_return;
    }
    const Account& account = *task->account;
    UserInfoMgr::Instance().zeltoAccount = account;
    Log::Info("登录成功，当前用户 ID：" + account.unionId + " name:" + account.name +
              " openId:" + account.openId);
    LoginSuccess();
}

void LoginPanel::LoginSuccess() {
    if (game) {
        game->SetActive(true);
    }
    GameObject().SetActive(false);
    // Behind the game until a sign-out builds the screen anew, the mirror shows its lines to nobody;
    // without it a game that writes no log file need not build its lines at all.
    StopMirroring();
    AutoSaveSystem = GetScene().FindObjectOfType<::AutoSaveSystem>();
    const std::optional<Account>& account = UserInfoMgr::Instance().zeltoAccount;
    if (AutoSaveSystem && account && !AutoSaveSystem->LoadGame(account->unionId)) {
        StartCoroutine(OfferBackup(account->unionId));
    }
}

Routine LoginPanel::OfferBackup(std::string unionId) {
    Prefs* prefs = GetServices().prefs;
    PlayerDialogs* dialogs = GetServices().dialogs;
    std::optional<SaveBackups::Backup> backup =
        prefs ? SaveBackups::NewestReadable(*prefs, unionId) : std::nullopt;
    if (!backup || !dialogs) {
        co_return;
    }
    std::shared_ptr<ConfirmTask> answer =
        dialogs->Confirm(Format("存档无法读取。是否恢复 {0} 的备份？", SaveBackups::ShownTime(backup->time)));
    co_await WaitFor(answer);
    // The new start played meanwhile holds nothing worth a backup of its own.
    if (!answer->yes || !AutoSaveSystem || AutoSaveSystem->SignedInId() != unionId) {
        co_return;
    }
    SaveExport restored;
    restored.saveDocument = backup->document;
    restored.IntoStore(*prefs, unionId, {}, {});
    if (prefs->Save()) {
        Log::Info("已恢复 " + SaveBackups::ShownTime(backup->time) + " 的备份");
        SignInAgain();
    }
}

void LoginPanel::Logout() {
    if (::AutoSaveSystem* save = GetScene().FindObjectOfType<::AutoSaveSystem>()) {
        save->SignOut();
    } else {
        ResetGameState();
    }
    if (AccountSdk* accounts = GetServices().accounts) {
        accounts->Logout();
    }
    if (game) {
        game->SetActive(false);
    }
    GameObject().SetActive(true);
    GetScene().LoadScene(FIRST_SCENE);
}

void LoginPanel::SignInAgain() {
    if (::AutoSaveSystem* save = GetScene().FindObjectOfType<::AutoSaveSystem>()) {
        save->StartOver();
    } else {
        ResetGameState();
    }
    if (game) {
        game->SetActive(false);
    }
    GameObject().SetActive(true);
    GetScene().LoadScene(FIRST_SCENE);
}

void LoginPanel::HandleLog(std::string_view condition, std::string_view, LogLevel) {
    if (!logText) {
        return;
    }
    mirroredLines.emplace_back(condition);
    if (mirroredLines.size() > MAX_LOG_LINES) {
        mirroredLines.pop_front();
    }
    mirrorChanged = true;
}

// The text is put together once a frame, and only while the login screen is shown: a busy battle
// writes hundreds of lines a second that nobody reads behind the game.
void LoginPanel::Update() {
    if (mirrorChanged) {
        ShowMirroredLog();
    }
}

// One engine line to a line of the text: run together they could not be read.
void LoginPanel::ShowMirroredLog() {
    std::string text;
    for (const std::string& line : mirroredLines) {
        if (!text.empty()) {
            text += '\n';
        }
        text += line;
    }
    logText->SetText(std::move(text));
    mirrorChanged = false;
}
