#include "account/SettingPanel.h"

#include <random>

#include "account/CDKClientMgr.h"
#include "account/LoginPanel.h"
#include "account/UserInfoMgr.h"
#include "core/Button.h"
#include "core/InputField.h"
#include "core/Log.h"
#include "core/SeededRandom.h"

void SettingPanel::Start() {
    if (Btn_Logout && LoginPanel) {
        Btn_Logout->onClick.AddListener([this] { LoginPanel->Logout(); });
    }
    if (Btn_CDK) {
        Btn_CDK->onClick.AddListener([this] { CDKExchange(); });
    }
}

void SettingPanel::CDKExchange() {
    std::string code = InputField_CDK ? InputField_CDK->GetText() : std::string();
    Log::Info(code);
    const std::optional<Account>& account = UserInfoMgr::Instance().zeltoAccount;
    if (!account) {
        Log::Error("未登录，无法兑换礼包码");
        return;
    }
    Log::Info(account->unionId);
    std::string nonce = GenerateRandomString(5);
    StartCoroutine(CDKClientMgr::StartRequest(CDKClientMgr(nonce, code, account->unionId), GetServices()));
}

std::string SettingPanel::GenerateRandomString(int length) {
    static constexpr std::string_view characters = NONCE_CHARACTERS;
    SeededRandom generator(std::random_device{}());
    std::string text;
    for (int i = 0; i < length; ++i) {
        text += characters[generator.Range(0, static_cast<int>(characters.size()))];
    }
    return text;
}
