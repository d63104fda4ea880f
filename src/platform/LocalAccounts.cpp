/*
 * Signs players in on this computer by a typed name and gives each name identifiers that stay the
 * same from one sign-in to the next. The accounts are kept as one JSON text in the store: a change
 * parses it into a Book, alters that and writes the whole text back. Login hands the prompt a
 * callback, and the answer passes through Answer to SignInAs, which finds or adds the entry.
 * GetCurrentAccount and Login fail until Init has supplied options, while the const lookups work
 * without it. The session token lives in memory and is not part of the stored text.
 */
#include "platform/LocalAccounts.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <uuid/uuid.h>

#include <algorithm>
#include <string_view>

#include "core/Clock.h"
#include "core/Log.h"

namespace {
const char* const NOT_READY = "账号服务尚未初始化";
const char* const NO_PROMPT = "无法询问玩家名";
const char* const SERVICE_GONE = "账号服务已关闭";
const char* const SIGN_IN_FAILED = "登录失败";
const char* const NAME_EMPTY = "玩家名不能为空";
const char* const NAME_UNREADABLE = "玩家名含有无法使用的字符";

std::string NameTooLong() {
    return "玩家名不能超过" + std::to_string(LocalAccounts::MAX_NAME_LENGTH) + "个字";
}

// The buffer holds the 36 characters of a written UUID and the closing zero.
std::string NewUuid() {
    uuid_t uuid;
    uuid_generate_random(uuid);
    char text[37];
    uuid_unparse_lower(uuid, text);
    return text;
}

// Two UUIDs make 72 characters; without their 8 hyphens, 64 hex digits remain.
std::string NewToken() {
    std::string token = NewUuid() + NewUuid();
    std::erase(token, '-');
    return token;
}

// White space around a typed name is not part of it, the full-width space of Chinese input included.
constexpr std::string_view SPACES[] = {" ", "\t", "\n", "\r", "\v", "\f", "\u3000"};

// Takes at most one space off the chosen end and tells whether it did, so callers repeat it until
// it returns false. Each space is compared as its whole byte sequence, which lets the three-byte
// U+3000 go in one step.
bool StripSpace(std::string_view& name, bool front) {
    for (std::string_view space : SPACES) {
        if (front ? name.starts_with(space) : name.ends_with(space)) {
            front ? name.remove_prefix(space.size()) : name.remove_suffix(space.size());
            return true;
        }
    }
    return false;
}

// The result is a view into the caller's text, so it must be copied if it is to outlive that text.
std::string_view Trim(std::string_view name) {
    while (StripSpace(name, true)) {
    }
    while (StripSpace(name, false)) {
    }
    return name;
}

// The next character of UTF-8 text, or nothing for a malformed, overlong or surrogate sequence.
std::optional<char32_t> NextCharacter(std::string_view& text) {
    // The text must not be empty here; NameProblem's loop condition sees to that.
    auto lead = static_cast<unsigned char>(text[0]);
    // The lead byte's high bits give the sequence length: 0xE4 >> 4 is 0xE, so 3 bytes. A
    // continuation byte such as 0x80 fits no pattern and gives 0, which is refused.
    size_t length = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xE ? 3 : lead >> 3 == 0x1E ? 4 : 0;
    if (length == 0 || text.size() < length) {
        return std::nullopt;
    }
    // The mask keeps the lead byte's payload bits, and each later byte adds six more. For E4 B8
    // AD: 0xE4 & 0x0F is 4, then 0x138, then 0x4E2D.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        auto next = static_cast<unsigned char>(text[i]);
        if (next >> 6 != 0x2) {
            return std::nullopt;
        }
        c = (c << 6) | (next & 0x3F);
    }
    // Indexed by length: the smallest character that needs that many bytes. C0 AF decodes to 0x2F,
    // below the 0x80 of two bytes, so it is refused as overlong.
    constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < SMALLEST[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return std::nullopt;
    }
    text.remove_prefix(length);
    return c;
}

// Why a trimmed name can't be a player's name; empty when it can. A name goes on one line of the
// log and the screen, so control characters are out.
std::string NameProblem(std::string_view name) {
    if (name.empty()) {
        return NAME_EMPTY;
    }
    size_t characters = 0;
    while (!name.empty()) {
        std::optional<char32_t> c = NextCharacter(name);
        // 0x7F to 0x9F are control characters too: DEL and the C1 range.
        if (!c || *c < 0x20 || (*c >= 0x7F && *c < 0xA0)) {
            return NAME_UNREADABLE;
        }
        ++characters;
    }
    // The limit counts code points, not bytes, and a name of exactly the maximum length passes. As
    // the whole name is decoded first, a long name with a bad character is reported as unreadable.
    return characters > LocalAccounts::MAX_NAME_LENGTH ? NameTooLong() : "";
}

// An empty string counts as missing, and out is left untouched on failure. The value must already
// be known to be an object, since FindMember requires one.
bool ReadText(const rapidjson::Value& object, const char* name, std::string& out) {
    auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsString() || member->value.GetStringLength() == 0) {
        return false;
    }
    out.assign(member->value.GetString(), member->value.GetStringLength());
    return true;
}

void WriteText(rapidjson::Writer<rapidjson::StringBuffer>& writer, const char* name,
               const std::string& text) {
    writer.Key(name);
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}
}  // namespace

LocalAccounts::LocalAccounts(Prefs& prefs, NamePrompt namePrompt)
    : store(prefs), prompt(std::move(namePrompt)) {}

void LocalAccounts::SetPrompt(NamePrompt namePrompt) {
    prompt = std::move(namePrompt);
}

void LocalAccounts::Init(const AccountSdkOptions& given) {
    options = given;
}

// The task is complete on return. When nobody is signed in, it carries neither an account nor an
// error.
std::shared_ptr<AccountTask> LocalAccounts::GetCurrentAccount() {
    auto task = std::make_shared<AccountTask>();
    if (!options) {
        task->error = NOT_READY;
    } else {
        Book book = ReadBook();
        auto current = std::find_if(book.accounts.begin(), book.accounts.end(),
                                    [&](const Entry& entry) { return entry.unionId == book.current; });
        if (current != book.accounts.end()) {
            task->account = ToAccount(*current);
        }
    }
    task->Complete();
    return task;
}

// The task is completed by the prompt's answer, so it may still be pending on return. The list of
// strings passed in is ignored.
std::shared_ptr<AccountTask> LocalAccounts::Login(const std::vector<std::string>&) {
    auto task = std::make_shared<AccountTask>();
    if (!options || !prompt) {
        task->error = options ? NO_PROMPT : NOT_READY;
        task->Complete();
        return task;
    }
    // A copy: the prompt may set another prompt while it asks.
    NamePrompt ask = prompt;
    // The callback shares ownership of the task but not of this object. Only the first answer
    // counts, and the expiry check has to come before Answer, the first use of this.
    ask([this, task, service = std::weak_ptr<bool>(alive)](SignInAnswer answer) {
        if (task->IsDone()) {
            return;
        }
        if (service.expired()) {
            task->error = SERVICE_GONE;
            task->Complete();
            return;
        }
        Answer(*task, answer);
    });
    return task;
}

// Only the current account is cleared; last stays, so LastAccountName still finds the name
// afterwards.
void LocalAccounts::Logout() {
    Book book = ReadBook();
    book.current.clear();
    WriteBook(book);
    sessionToken.clear();
}

// Names match exactly after trimming, so "Li" and "li" are two accounts. A refused name leaves the
// book and the token as they were.
std::optional<Account> LocalAccounts::SignInAs(const std::string& typed, std::string& error) {
    std::string name(Trim(typed));
    if (std::string problem = NameProblem(name); !problem.empty()) {
        error = problem;
        return std::nullopt;
    }
    Book book = ReadBook();
    auto found = std::find_if(book.accounts.begin(), book.accounts.end(),
                              [&](const Entry& entry) { return entry.name == name; });
    if (found == book.accounts.end()) {
        // insert returns the new entry's position, so found is valid whether the name was known or
        // new.
        found = book.accounts.insert(book.accounts.end(), {name, NewUuid(), NewUuid()});
    }
    Entry signedIn = *found;
    book.current = book.last = signedIn.unionId;
    WriteBook(book);
    // Every sign-in gets a new token, even one by the account already signed in.
    sessionToken = NewToken();
    return ToAccount(signedIn);
}

// The outcome is filled in before Complete, so whoever waits on the task finds it there. For a
// refused name, SignInAs sets the error and the account stays empty.
void LocalAccounts::Answer(AccountTask& task, const SignInAnswer& answer) {
    switch (answer.kind) {
        case SignInAnswer::Kind::Name:
            task.account = SignInAs(answer.text, task.error);
            break;
        case SignInAnswer::Kind::Cancelled:
            task.cancelled = true;
            break;
        case SignInAnswer::Kind::Failed:
            task.error = answer.text.empty() ? SIGN_IN_FAILED : answer.text;
            break;
    }
    task.Complete();
}

// An account remembered from an earlier run has no token yet, so the first call makes one; later
// calls reuse it until Logout or a new sign-in.
Account LocalAccounts::ToAccount(const Entry& entry) {
    if (sessionToken.empty()) {
        sessionToken = NewToken();
    }
    return {sessionToken, entry.openId, entry.unionId, entry.name, "", ""};
}

// A lookup only: the account comes back with an empty token, and nobody is signed in by it.
std::optional<Account> LocalAccounts::Named(const std::string& name) const {
    Book book = PeekBook();
    std::string wanted(Trim(name));
    for (const Entry& entry : book.accounts) {
        if (entry.name == wanted) {
            return Account{"", entry.openId, entry.unionId, entry.name, "", ""};
        }
    }
    return std::nullopt;
}

std::optional<Account> LocalAccounts::Current() const {
    Book book = PeekBook();
    for (const Entry& entry : book.accounts) {
        if (!book.current.empty() && entry.unionId == book.current) {
            return Account{"", entry.openId, entry.unionId, entry.name, "", ""};
        }
    }
    return std::nullopt;
}

std::string LocalAccounts::LastAccountName() const {
    Book book = PeekBook();
    for (const Entry& entry : book.accounts) {
        if (!book.last.empty() && entry.unionId == book.last) {
            return entry.name;
        }
    }
    return {};
}

// The const counterpart of ReadBook: damaged text also reads as an empty list, but the store is
// left as it is.
LocalAccounts::Book LocalAccounts::PeekBook() const {
    Book book;
    if (store.HasKey(STORE_KEY) && !ParseBook(store.GetString(STORE_KEY), book)) {
        book = Book();
    }
    return book;
}

LocalAccounts::Book LocalAccounts::ReadBook() {
    Book book;
    if (!store.HasKey(STORE_KEY)) {
        return book;
    }
    std::string text = store.GetString(STORE_KEY);
    if (!ParseBook(text, book)) {
        KeepUnreadable(text);
        // ParseBook may have added entries before it met the bad one, so the partial list is
        // thrown away.
        book = Book();
    }
    return book;
}

void LocalAccounts::WriteBook(const Book& book) {
    store.SetString(STORE_KEY, FormatBook(book));
    store.Save();
}

// The damaged text stays in the store under a key of its own, so the identifiers in it (and with
// them the saves they key) can still be recovered by hand; the list starts over.
void LocalAccounts::KeepUnreadable(const std::string& text) {
    std::string base = std::string(STORE_KEY) + ".unreadable." + std::to_string(Clock::UnixSeconds());
    std::string key = base;
    // A second damaged text within the same second gets ".2" after the base key, the next ".3", so
    // no kept copy is overwritten.
    for (int n = 2; store.HasKey(key); ++n) {
        key = base + "." + std::to_string(n);
    }
    // The copy is set before WriteBook replaces the damaged text, and the Save in there covers
    // both.
    store.SetString(key, text);
    WriteBook(Book());
    Log::Warning("本机账号记录已损坏，原样保存在 " + key + "，账号列表重新开始");
}

// One bad account rejects the whole list. On false, book may be partly filled and the caller must
// reset it.
bool LocalAccounts::ParseBook(const std::string& text, Book& book) {
    rapidjson::Document document;
    // The flag makes malformed UTF-8 inside strings a parse error.
    document.Parse<rapidjson::kParseValidateEncodingFlag>(text.data(), text.size());
    if (document.HasParseError() || !document.IsObject()) {
        return false;
    }
    auto accounts = document.FindMember("accounts");
    auto current = document.FindMember("current");
    if (accounts == document.MemberEnd() || !accounts->value.IsArray() || current == document.MemberEnd() ||
        !(current->value.IsString() || current->value.IsNull())) {
        return false;
    }
    for (const rapidjson::Value& account : accounts->value.GetArray()) {
        Entry entry;
        if (!account.IsObject() || !ReadText(account, "name", entry.name) ||
            !ReadText(account, "unionId", entry.unionId) || !ReadText(account, "openId", entry.openId)) {
            return false;
        }
        book.accounts.push_back(std::move(entry));
    }
    if (current->value.IsString()) {
        book.current.assign(current->value.GetString(), current->value.GetStringLength());
    }
    // Lists written before the last sign-in was kept have none; the current one stands for it.
    if (!ReadText(document, "last", book.last)) {
        // ReadBook thus fills last before Logout clears current, so an older list keeps its last
        // name through a sign-out.
        book.last = book.current;
    }
    return true;
}

// Must stay in step with ParseBook: current is always written, as null when nobody is signed in,
// because a list without it is refused; last may be left out.
std::string LocalAccounts::FormatBook(const Book& book) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("accounts");
    writer.StartArray();
    for (const Entry& entry : book.accounts) {
        writer.StartObject();
        WriteText(writer, "name", entry.name);
        WriteText(writer, "unionId", entry.unionId);
        WriteText(writer, "openId", entry.openId);
        writer.EndObject();
    }
    writer.EndArray();
    writer.Key("current");
    if (book.current.empty()) {
        writer.Null();
    } else {
        writer.String(book.current.data(), static_cast<rapidjson::SizeType>(book.current.size()));
    }
    if (!book.last.empty()) {
        WriteText(writer, "last", book.last);
    }
    writer.EndObject();
    return {buffer.GetString(), buffer.GetSize()};
}
