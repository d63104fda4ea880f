/*
 * Answers with tasks already complete on return; a login that succeeds becomes the account that
 * GetCurrentAccount reports next.
 */
#include "support/FakeAccountSdk.h"

std::shared_ptr<AccountTask> FakeAccountSdk::GetCurrentAccount() {
    auto task = std::make_shared<AccountTask>();
    task->error = currentError;
    if (currentError.empty()) {
        task->account = signedIn;
    }
    task->Complete();
    return task;
}

std::shared_ptr<AccountTask> FakeAccountSdk::Login(const std::vector<std::string>& scopes) {
    lastScopes = scopes;
    ++logins;
    auto task = std::make_shared<AccountTask>();
    task->cancelled = loginCancelled;
    task->error = loginError;
    // A cancelled or failed login leaves signedIn as it was, though it still counts in logins.
    if (!loginCancelled && loginError.empty()) {
        signedIn = loginAccount;
        task->account = loginAccount;
    }
    task->Complete();
    return task;
}
