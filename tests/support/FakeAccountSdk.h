// An account service in memory: answers at once with what the test set.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/AccountSdk.h"

class FakeAccountSdk : public AccountSdk {
public:
    void Init(const AccountSdkOptions& given) override { options = given; }
    std::shared_ptr<AccountTask> GetCurrentAccount() override;
    std::shared_ptr<AccountTask> Login(const std::vector<std::string>& scopes) override;
    void Logout() override { signedIn.reset(); }
    std::string LastAccountName() const override { return lastName; }

    AccountSdkOptions options;
    // The device's current account: someone is signed in already, so a game scene goes straight
    // into the game; a test of the login screen clears it.
    std::optional<Account> signedIn = Account{"token", "open-tester", "union-tester", "测试员", "", ""};
    std::string currentError;  // the silent check fails with this when set
    Account loginAccount;      // who signs in interactively
    bool loginCancelled = false;
    std::string loginError;
    std::string lastName;  // who signed in last on the device
    std::vector<std::string> lastScopes;
    int logins = 0;
};
