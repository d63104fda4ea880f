// The account service of the desktop game: local accounts kept in the preference store, each a
// player name with the identifiers made at its first sign-in; the last one signed in is current.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AccountSdk.h"
#include "core/Prefs.h"

// What came of asking the player for a name: the name, a cancel, or why asking failed.
struct SignInAnswer {
    enum class Kind { Name, Cancelled, Failed };
    Kind kind;
    std::string text;  // the name or the failure
};

class LocalAccounts : public AccountSdk {
public:
    static constexpr const char* STORE_KEY = "LocalAccounts";
    static constexpr size_t MAX_NAME_LENGTH = 32;  // characters

    // How an interactive sign-in learns the player's name: the window asks in a dialog, a script
    // answers from its commands. The answer may come at once or later, always on the main thread.
    using NamePrompt = std::function<void(std::function<void(SignInAnswer)> answer)>;

    LocalAccounts(Prefs& store, NamePrompt prompt);
    void SetPrompt(NamePrompt prompt);

    // The service: calls before Init fail as the store platform's do. Login asks the prompt, finds or
    // creates the named account and makes it current; Logout leaves no current account. Both commit.
    void Init(const AccountSdkOptions& options) override;
    std::shared_ptr<AccountTask> GetCurrentAccount() override;
    std::shared_ptr<AccountTask> Login(const std::vector<std::string>& scopes) override;
    void Logout() override;
    std::string LastAccountName() const override;

    // Makes NAME the account signed in on this machine, created on first use (--account NAME);
    // nothing with the reason when NAME can't be a player name.
    std::optional<Account> SignInAs(const std::string& name, std::string& error);
    // Looks only, writing nothing (the simulator and an export): the account of that name, and
    // the one signed in on this machine; nothing when there is none or the list can't be read.
    std::optional<Account> Named(const std::string& name) const;
    std::optional<Account> Current() const;

private:
    struct Entry {
        std::string name;
        std::string unionId;
        std::string openId;
    };
    struct Book {
        std::vector<Entry> accounts;
        std::string current;  // union identifier; empty when signed out
        std::string last;     // union identifier of the last sign-in, kept when signing out
    };

    static bool ParseBook(const std::string& text, Book& book);
    static std::string FormatBook(const Book& book);
    Book ReadBook();
    void WriteBook(const Book& book);
    void KeepUnreadable(const std::string& text);
    void Answer(AccountTask& task, const SignInAnswer& answer);
    Account ToAccount(const Entry& entry);
    // The list as stored; an empty one when it is missing or can't be read.
    Book PeekBook() const;

    Prefs& store;
    NamePrompt prompt;
    std::optional<AccountSdkOptions> options;
    // Handed out with the signed-in account for this run only: a token is never written down.
    std::string sessionToken;
    // Lets an answer that arrives after this service is gone find out.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
