// The settings screen: the sign-out button, and the gift-code field with its redeem button.
#pragma once

#include <string>

#include "core/Component.h"

class Button;
class InputField;
class LoginPanel;

class SettingPanel : public Component {
public:
    static constexpr const char* NONCE_CHARACTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

    void Start() override;

    // The redeem button: the typed code, signed and sent for the signed-in account.
    void CDKExchange();
    // length characters, each drawn alike from NONCE_CHARACTERS by a generator made for the call.
    static std::string GenerateRandomString(int length);

    // Configured in the scene.
    Button* Btn_Logout = nullptr;
    Button* Btn_CDK = nullptr;
    InputField* InputField_CDK = nullptr;
    ::LoginPanel* LoginPanel = nullptr;
};
