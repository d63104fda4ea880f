// The game store's account service: set-up, the account already signed in on this
// device, interactive sign-in and sign-out. Calls finish between frames.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AsyncOperation.h"

struct Account {
    std::string accessToken;
    std::string openId;
    std::string unionId;
    std::string name;
    std::string avatar;
    std::string email;
};

struct AccountSdkOptions {
    std::string clientId;
    std::string clientToken;
    int region = 0;  // the service's first region: mainland China
    std::string language;
    bool logging = false;
};

class AccountTask : public AsyncOperation {
public:
    std::optional<Account> account;
    bool cancelled = false;
    std::string error;  // empty on success
};

class AccountSdk {
public:
    virtual ~AccountSdk() = default;
    virtual void Init(const AccountSdkOptions& options) = 0;
    virtual std::shared_ptr<AccountTask> GetCurrentAccount() = 0;
    virtual std::shared_ptr<AccountTask> Login(const std::vector<std::string>& scopes) = 0;
    virtual void Logout() = 0;
    // The name of the account signed in last on this device, also after it signed out; empty when
    // none is known. The login screen greets it.
    virtual std::string LastAccountName() const { return {}; }
};
