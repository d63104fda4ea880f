// Who is signed in: the account the store platform answered with at the last sign-in. Made on
// first use and kept for the whole run, across scene loads and sign-outs.
#pragma once

#include <optional>

#include "core/AccountSdk.h"

class UserInfoMgr {
public:
    static UserInfoMgr& Instance();

    // The signed-in account, empty until the first sign-in; replaced by every later one.
    std::optional<Account> zeltoAccount;
};
