// One account's store in a data folder, opened for a command that works on the account's save
// without playing it: --export-save, --import-save and --simulate.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "core/AccountSdk.h"

class DataFolderLock;
class LocalAccounts;
class SqlitePrefs;

class StoredAccount {
public:
    enum class Use {
        Read,   // the folder's store must exist already; the account must be there; nothing is written
        Write,  // the folder is made and locked as a game locks it; --account NAME is made at its first use
    };

    // Opens the store of the folder the options name and finds the account (--account NAME, else
    // the one last signed in); nullptr with one line saying why.
    static std::unique_ptr<StoredAccount> Open(const AppOptions& options, Use use, std::string& error);
    ~StoredAccount();

    SqlitePrefs& Store() { return *store; }
    const Account& Who() const { return account; }
    const std::string& DataDir() const { return dataDir; }

private:
    StoredAccount() = default;
    bool FindAccount(const AppOptions& options, Use use, std::string& error);

    std::string dataDir;
    std::unique_ptr<DataFolderLock> lock;
    std::unique_ptr<SqlitePrefs> store;
    std::unique_ptr<LocalAccounts> accounts;
    Account account;
};
