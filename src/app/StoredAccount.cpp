/*
 * Opens an account's store in steps that each end the attempt with a line in error: find or make
 * the folder, lock it when writing, open the database, then look up the account. The half-built
 * object owns what was opened so far, so an early return releases it all. Reading takes no lock
 * and makes no folder.
 */
#include "app/StoredAccount.h"

#include <filesystem>

#include "app/GameApp.h"
#include "platform/DataFolderLock.h"
#include "platform/LocalAccounts.h"
#include "platform/SqlitePrefs.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* STORE_FILE = "prefs.sqlite3";
}

std::unique_ptr<StoredAccount> StoredAccount::Open(const AppOptions& options, Use use, std::string& error) {
    // The constructor is private, out of reach of std::make_unique.
    std::unique_ptr<StoredAccount> opened(new StoredAccount());
    opened->dataDir = options.dataDir.empty() ? GameApp::DefaultDataDir() : options.dataDir;
    std::string path = (fs::path(opened->dataDir) / STORE_FILE).string();
    std::error_code ec;
    if (use == Use::Read && !fs::is_regular_file(path, ec)) {
        error = "no saved games in " + opened->dataDir;
        return nullptr;
    }
    if (use == Use::Write) {
        fs::create_directories(opened->dataDir, ec);
        if (ec) {
            error = "cannot write data folder " + opened->dataDir + ": " + ec.message();
            return nullptr;
        }
        // Locked before the store is opened. The lock is also declared before the store, so at
        // destruction it is released last.
        opened->lock = DataFolderLock::Acquire(opened->dataDir, error);
        if (!opened->lock) {
            return nullptr;
        }
    }
    opened->store = use == Use::Read ? SqlitePrefs::OpenToRead(path, error) : SqlitePrefs::Open(path, error);
    if (!opened->store || !opened->FindAccount(options, use, error)) {
        return nullptr;
    }
    return opened;
}

// Defined here because the header only forward-declares the types its unique_ptr members delete.
StoredAccount::~StoredAccount() = default;

// Needs the store open already, since the account list works on it by reference.
bool StoredAccount::FindAccount(const AppOptions& options, Use use, std::string& error) {
    accounts = std::make_unique<LocalAccounts>(*store, nullptr);
    std::optional<Account> found;
    if (options.account.empty()) {
        found = accounts->Current();
        if (!found) {
            error = "no account is signed in on this machine; name one with --account";
        }
    } else if (use == Use::Write) {
        found = accounts->SignInAs(options.account, error);
        if (!found) {
            // The right side is built first, so the reason SignInAs left in error ends up inside
            // the new message.
            error = "cannot sign in as " + options.account + ": " + error;
        }
    } else {
        found = accounts->Named(options.account);
        if (!found) {
            error = "no local account " + options.account + " in " + dataDir;
        }
    }
    if (found) {
        account = *found;
    }
    return found.has_value();
}
