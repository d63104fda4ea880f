/*
 * Tests sign-in against a list of accounts kept in a preferences store, with the name prompt
 * replaced by a callback that a test answers when it likes. Login hands back a task, the prompt's
 * answer completes it, and the store is what carries accounts from one service object to the next.
 * The fixture shares one store and one dialog, so replacing the service plays a restart. Two
 * parameterized groups then go through names that are typed in and stored documents that cannot be
 * read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

#include "LogLines.h"
#include "TempFolder.h"
#include "core/Clock.h"
#include "core/Services.h"
#include "platform/LocalAccounts.h"
#include "platform/SqlitePrefs.h"
#include "support/FixedClock.h"
#include "support/MemoryPrefs.h"

using ::testing::HasSubstr;
using ::testing::Not;
using Kind = SignInAnswer::Kind;

namespace {

// Accepts a random (version 4) UUID only: the third group starts with 4 and the fourth with 8, 9,
// a or b. Upper-case digits do not match.
bool IsLowerCaseUuid(const std::string& text) {
    static const std::regex UUID("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    return std::regex_match(text, UUID);
}

// Stands in for the window's name dialog: a sign-in leaves it open until the test answers.
class NameDialog {
public:
    LocalAccounts::NamePrompt Prompt() {
        // The prompt keeps a pointer to this dialog, so the dialog must outlive the services that
        // may call it.
        return [this](std::function<void(SignInAnswer)> answer) {
            ++asked;
            open = std::move(answer);
        };
    }
    void Answer(Kind kind, const std::string& text = "") {
        // Emptying open before the call means one sign-in is answered once: a second Answer
        // without a new Login fails the assertion below. It also leaves the slot free should the
        // answer lead to another prompt.
        auto answer = std::exchange(open, nullptr);
        ASSERT_TRUE(answer) << "no sign-in asked for a name";
        answer({kind, text});
    }

    std::function<void(SignInAnswer)> open;
    int asked = 0;
};

class LocalAccountsTest : public ::testing::Test {
protected:
    LocalAccountsTest() { accounts->Init(OPTIONS); }

    std::shared_ptr<AccountTask> Login() { return accounts->Login({"public_profile"}); }
    // Signs in through the dialog, which must complete the task at once. On failure it returns an
    // empty Account, so the test reports the error instead of reading an empty optional.
    Account LoginAs(const std::string& name) {
        auto task = Login();
        dialog.Answer(Kind::Name, name);
        EXPECT_TRUE(task->IsDone());
        EXPECT_TRUE(task->account) << task->error;
        return task->account.value_or(Account());
    }
    // Having no account is a normal result, so the task must be done without an error either way.
    std::optional<Account> Current() {
        auto task = accounts->GetCurrentAccount();
        EXPECT_TRUE(task->IsDone());
        EXPECT_EQ(task->error, "");
        return task->account;
    }
    // Quits and starts the game again on the same store.
    void Restart() {
        // The new service is built before the old one is destroyed. Accounts can reach it only
        // through store, since nothing else is handed over but the prompt.
        accounts = std::make_unique<LocalAccounts>(store, dialog.Prompt());
        accounts->Init(OPTIONS);
    }

    static inline const AccountSdkOptions OPTIONS{"idlerpgdevclient01", "", 0, "zh-Hans", true};
    // Members are destroyed in reverse order, so accounts goes before the store and the dialog it
    // was given.
    MemoryPrefs store;
    NameDialog dialog;
    std::unique_ptr<LocalAccounts> accounts = std::make_unique<LocalAccounts>(store, dialog.Prompt());
};

TEST_F(LocalAccountsTest, FirstSignInMakesTheIdentifiersAndTheSameNameGetsThemAgain) {
    auto task = Login();
    EXPECT_FALSE(task->IsDone()) << "waits for the player's answer";
    dialog.Answer(Kind::Name, "  勇者小明\u3000");
    ASSERT_TRUE(task->IsDone());
    ASSERT_TRUE(task->account) << task->error;
    Account first = *task->account;
    EXPECT_EQ(first.name, "勇者小明") << "surrounding spaces are not part of the name";
    EXPECT_TRUE(IsLowerCaseUuid(first.unionId)) << first.unionId;
    EXPECT_TRUE(IsLowerCaseUuid(first.openId)) << first.openId;
    EXPECT_NE(first.unionId, first.openId);
    EXPECT_FALSE(first.accessToken.empty());
    EXPECT_FALSE(task->cancelled);
    EXPECT_GE(store.saves, 1) << "the sign-in is committed";

    Account again = LoginAs("勇者小明");
    EXPECT_EQ(again.unionId, first.unionId);
    EXPECT_EQ(again.openId, first.openId);
    Account other = LoginAs("勇者小红");
    EXPECT_NE(other.unionId, first.unionId);
    EXPECT_NE(other.openId, first.openId);
    EXPECT_EQ(LoginAs("勇者小明").unionId, first.unionId) << "switching back finds the first account";
}

TEST_F(LocalAccountsTest, TheCurrentAccountIsTheLastSignedInUntilSignedOutAcrossRestarts) {
    EXPECT_FALSE(Current()) << "a new machine has none";
    Account first = LoginAs("甲");
    Account second = LoginAs("乙");
    Restart();
    ASSERT_TRUE(Current());
    EXPECT_EQ(Current()->unionId, second.unionId);
    EXPECT_EQ(Current()->name, "乙");

    accounts->Logout();
    EXPECT_FALSE(Current());
    Restart();
    EXPECT_FALSE(Current()) << "signing out is kept";
    EXPECT_EQ(LoginAs("甲").unionId, first.unionId) << "signing out forgets no account";
}

// The login screen greets the player last signed in, also once signed out, and across restarts; a
// list from before the last sign-in was kept knows the current one.
TEST_F(LocalAccountsTest, TheLastAccountsNameOutlivesSigningOut) {
    EXPECT_EQ(accounts->LastAccountName(), "") << "a new machine knows none";
    LoginAs("甲");
    LoginAs("乙");
    accounts->Logout();
    Restart();
    EXPECT_FALSE(Current());
    EXPECT_EQ(accounts->LastAccountName(), "乙");
    auto cancelled = Login();
    dialog.Answer(Kind::Cancelled);
    EXPECT_EQ(accounts->LastAccountName(), "乙") << "a cancelled sign-in changes nothing";

    Account older = LoginAs("丙");
    // Written by hand with a current account but no separate record of the last sign-in. The name
    // must then come from the account that current points to, which is why the ids are those of a
    // real sign-in.
    store.SetString(LocalAccounts::STORE_KEY, "{\"accounts\":[{\"name\":\"丙\",\"unionId\":\"" +
                                                  older.unionId + "\",\"openId\":\"" + older.openId +
                                                  "\"}],\"current\":\"" + older.unionId + "\"}");
    Restart();
    EXPECT_EQ(accounts->LastAccountName(), "丙");
    EXPECT_TRUE(Current());
}

TEST_F(LocalAccountsTest, CancelAndFailureChangeNothingAndTheNextSignInWorks) {
    Account signedIn = LoginAs("甲");
    auto cancelled = Login();
    dialog.Answer(Kind::Cancelled);
    ASSERT_TRUE(cancelled->IsDone());
    EXPECT_TRUE(cancelled->cancelled);
    EXPECT_FALSE(cancelled->account);
    EXPECT_EQ(cancelled->error, "");

    auto failed = Login();
    dialog.Answer(Kind::Failed, "窗口无法打开");
    ASSERT_TRUE(failed->IsDone());
    EXPECT_EQ(failed->error, "窗口无法打开");
    EXPECT_FALSE(failed->cancelled);
    EXPECT_FALSE(failed->account);
    // A failure that brings no text of its own gets a general message, so the player is not shown
    // an empty one.
    auto unexplained = Login();
    dialog.Answer(Kind::Failed);
    EXPECT_EQ(unexplained->error, "登录失败");

    EXPECT_EQ(Current()->unionId, signedIn.unionId);
    EXPECT_EQ(LoginAs("乙").name, "乙");
}

TEST_F(LocalAccountsTest, AnAnswerGivenAtOnceCompletesTheSignInBeforeItReturns) {
    // This prompt calls back while Login is still running, so the task must be ready to take a
    // result before the prompt is called.
    accounts->SetPrompt([](std::function<void(SignInAnswer)> answer) { answer({Kind::Name, "脚本玩家"}); });
    auto task = Login();
    ASSERT_TRUE(task->IsDone());
    ASSERT_TRUE(task->account);
    EXPECT_EQ(task->account->name, "脚本玩家");
}

TEST_F(LocalAccountsTest, OnlyTheFirstAnswerCountsAndALateOneFindsTheServiceGone) {
    auto task = Login();
    // The callback is copied because dialog.Answer gives it up after one use, and this test needs
    // to call it twice.
    auto answer = dialog.open;
    answer({Kind::Cancelled, ""});
    answer({Kind::Name, "甲"});
    EXPECT_TRUE(task->cancelled);
    EXPECT_FALSE(task->account);

    auto late = Login();
    // The dialog still holds the callback after the service is gone. Calling it must complete the
    // task with an error, or whoever waits on the task would wait forever.
    accounts.reset();
    dialog.Answer(Kind::Name, "甲");
    ASSERT_TRUE(late->IsDone());
    EXPECT_EQ(late->error, "账号服务已关闭");
}

TEST_F(LocalAccountsTest, CallsBeforeSetUpOrWithoutAPromptFail) {
    LocalAccounts notReady(store, dialog.Prompt());
    EXPECT_EQ(notReady.GetCurrentAccount()->error, "账号服务尚未初始化");
    auto task = notReady.Login({"public_profile"});
    EXPECT_TRUE(task->IsDone());
    EXPECT_EQ(task->error, "账号服务尚未初始化");
    // A sign-in refused for lack of Init must not open the dialog either.
    EXPECT_EQ(dialog.asked, 0);

    // A null prompt is accepted here and fails only at Login, so one can still be supplied later
    // through SetPrompt.
    LocalAccounts noPrompt(store, nullptr);
    noPrompt.Init(OPTIONS);
    EXPECT_EQ(noPrompt.Login({"public_profile"})->error, "无法询问玩家名");
    noPrompt.SetPrompt(dialog.Prompt());
    auto prompted = noPrompt.Login({"public_profile"});
    dialog.Answer(Kind::Name, "甲");
    EXPECT_TRUE(prompted->account);
}

TEST_F(LocalAccountsTest, SignInAsMakesTheNamedAccountCurrent) {
    std::string error;
    // Signs in by name without the dialog, but by the same rules: surrounding spaces are dropped,
    // a known name finds its account again and an empty one is refused.
    std::optional<Account> made = accounts->SignInAs("headless", error);
    ASSERT_TRUE(made) << error;
    EXPECT_EQ(Current()->unionId, made->unionId);
    Account other = LoginAs("甲");
    EXPECT_EQ(accounts->SignInAs(" headless ", error)->unionId, made->unionId);
    EXPECT_EQ(Current()->unionId, made->unionId);
    EXPECT_NE(other.unionId, made->unionId);
    EXPECT_FALSE(accounts->SignInAs("", error));
    EXPECT_EQ(error, "玩家名不能为空");
}

TEST_F(LocalAccountsTest, TheAccessTokenIsNeverWrittenDown) {
    Account account = LoginAs("甲");
    // Goes through all stored values, so a token saved under another key would be found too.
    for (const auto& [key, value] : store.values) {
        EXPECT_THAT(value, Not(HasSubstr(account.accessToken))) << key;
    }
    Restart();
    EXPECT_FALSE(Current()->accessToken.empty());
    EXPECT_NE(Current()->accessToken, account.accessToken) << "each run hands out its own";
}

TEST(LocalAccountsStoreTest, ASignInIsCommittedToTheStoreWithoutTheGameSaving) {
    TempFolder folder;
    std::string error, unionId;
    {
        // The inner block closes the database before it is opened again below. Nothing in it asks
        // the store to save, so the account survives only if SignInAs commits by itself.
        auto store = SqlitePrefs::Open(folder / "prefs.sqlite3", error);
        ASSERT_TRUE(store) << error;
        LocalAccounts accounts(*store, nullptr);
        unionId = accounts.SignInAs("甲", error)->unionId;
    }
    auto store = SqlitePrefs::Open(folder / "prefs.sqlite3", error);
    LocalAccounts accounts(*store, nullptr);
    // GetCurrentAccount needs Init first, whereas SignInAs above worked without it.
    accounts.Init({});
    auto current = accounts.GetCurrentAccount();
    ASSERT_TRUE(current->account);
    EXPECT_EQ(current->account->unionId, unionId);
}

struct NameCase {
    const char* name;
    std::string typed;
    std::string problem;  // empty: a good name
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.name;
}

// Takes the sign-in helpers from the fixture and adds GetParam, which TEST_P needs.
class LocalAccountsNameTest : public LocalAccountsTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(LocalAccountsNameTest, IsTakenTrimmedOrRefusedWithItsReason) {
    // With someone already signed in, a refused name has something it could spoil: the current
    // account and the stored document, both compared at the end.
    Account before = LoginAs("先前的玩家");
    std::string document = store.GetString(LocalAccounts::STORE_KEY);
    auto task = Login();
    dialog.Answer(Kind::Name, GetParam().typed);
    ASSERT_TRUE(task->IsDone());
    if (GetParam().problem.empty()) {
        ASSERT_TRUE(task->account) << task->error;
        EXPECT_NE(task->account->unionId, before.unionId);
        return;
    }
    EXPECT_FALSE(task->account);
    EXPECT_FALSE(task->cancelled);
    EXPECT_EQ(task->error, GetParam().problem);
    EXPECT_EQ(Current()->unionId, before.unionId);
    // Comparing the whole text also catches a change to the list that Current() would not show.
    EXPECT_EQ(store.GetString(LocalAccounts::STORE_KEY), document) << "no account made";
}

std::string Repeat(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

// Length counts characters, not bytes: 勇 takes three bytes in UTF-8, so 32 of them are 96 bytes
// and still pass, while 33 are refused. OnlySpaces contains a line break yet is reported as empty,
// so trimming comes before the check for unusable characters. The last four cases are invalid
// UTF-8: bytes that never occur, a character missing its third byte, a slash spelled in two bytes
// and half of a surrogate pair.
INSTANTIATE_TEST_SUITE_P(
    Names, LocalAccountsNameTest,
    ::testing::Values(NameCase{"Chinese", "无名剑客", ""}, NameCase{"InnerSpaces", "Player One", ""},
                      NameCase{"Emoji", "🐉龙", ""}, NameCase{"ThirtyTwoCharacters", Repeat("勇", 32), ""},
                      NameCase{"QuotesAndBackslashes", "\"x\\'", ""}, NameCase{"Empty", "", "玩家名不能为空"},
                      NameCase{"OnlySpaces", " \t\u3000 \n", "玩家名不能为空"},
                      NameCase{"ThirtyThreeCharacters", Repeat("勇", 33), "玩家名不能超过32个字"},
                      NameCase{"NewLineInside", "甲\n乙", "玩家名含有无法使用的字符"},
                      NameCase{"Escape", "甲\x1b[31m", "玩家名含有无法使用的字符"},
                      NameCase{"NotUtf8", "\xff\xfe", "玩家名含有无法使用的字符"},
                      NameCase{"CutCharacter", "勇\xe5\x8b", "玩家名含有无法使用的字符"},
                      NameCase{"Overlong", "\xc0\xaf", "玩家名含有无法使用的字符"},
                      NameCase{"Surrogate", "\xed\xa0\x80", "玩家名含有无法使用的字符"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

struct DamageCase {
    const char* name;
    std::string text;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

class LocalAccountsDamageTest : public LocalAccountsTest, public ::testing::WithParamInterface<DamageCase> {
protected:
    // A fixed time makes the key of the set-aside document predictable, as it ends in these
    // seconds. The base fixture has already called Init when this clock comes into place.
    FixedClock clock{std::chrono::system_clock::from_time_t(1700000000)};
    Services services{nullptr, nullptr, nullptr, &clock, nullptr};
    ServicesScope scope{services};
};

TEST_P(LocalAccountsDamageTest, IsKeptUnderAKeyOfItsOwnAndTheListStartsOver) {
    const std::string& damaged = GetParam().text;
    // Put in place after Init, so the damage is met when Current() reads the store.
    store.values[LocalAccounts::STORE_KEY] = damaged;
    // The key for this second is already taken. The service must move on to the suffix .2 instead
    // of overwriting what was kept before.
    store.values["LocalAccounts.unreadable.1700000000"] = "an earlier one";
    LogLines log;
    EXPECT_FALSE(Current()) << "no account, and no error that would leave the login screen stuck";
    EXPECT_EQ(store.GetString("LocalAccounts.unreadable.1700000000"), "an earlier one");
    EXPECT_EQ(store.GetString("LocalAccounts.unreadable.1700000000.2"), damaged);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, LogLevel::Warning);
    EXPECT_THAT(log.lines[0].second, HasSubstr("LocalAccounts.unreadable.1700000000.2"));

    // The second call must find a usable list; meeting the damage again would add another warning
    // and another copy.
    EXPECT_FALSE(Current());
    EXPECT_EQ(log.lines.size(), 1u) << "reported and kept once";
    EXPECT_EQ(LoginAs("甲").name, "甲");
    Restart();
    EXPECT_EQ(Current()->name, "甲");
}

// NoCurrent has a sound list, so the missing field alone makes a document unreadable. In the last
// three cases one bad entry is enough to set the whole document aside.
INSTANTIATE_TEST_SUITE_P(
    Documents, LocalAccountsDamageTest,
    ::testing::Values(
        DamageCase{"NotJson", "{\"accounts\":[{\"name\":\"甲\""}, DamageCase{"Empty", ""},
        DamageCase{"AnArray", "[]"}, DamageCase{"AccountsNotAList", "{\"accounts\":5,\"current\":null}"},
        DamageCase{"NoCurrent", "{\"accounts\":[]}"},
        DamageCase{"AccountWithoutIds", "{\"accounts\":[{\"name\":\"甲\"}],\"current\":null}"},
        DamageCase{"NumberForName",
                   "{\"accounts\":[{\"name\":1,\"unionId\":\"u\",\"openId\":\"o\"}],\"current\":null}"},
        DamageCase{"NotUtf8",
                   "{\"accounts\":[{\"name\":\"\xff\",\"unionId\":\"u\",\"openId\":\"o\"}],"
                   "\"current\":null}"}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

}  // namespace
