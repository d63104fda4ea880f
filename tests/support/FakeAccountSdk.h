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

    AccountSdkOptions options;
    std::optional<Account> signedIn;  // the device's current account
    std::string currentError;         // the silent check fails with this when set
    Account loginAccount;             // who signs in interactively
    bool loginCancelled = false;
    std::string loginError;
    std::vector<std::string> lastScopes;
    int logins = 0;
};
