/*
 * Builds the signed JSON request for a gift code, posts it, and turns the reply into rewards and
 * one line for the player. StartRequest and SendAndLog both send through Post, which hands back a
 * request to wait on or a refusal. Only StartRequest passes the reply on to ResultResolving, which
 * reads "success", then the items, then "error". Rewards are added straight to static fields of
 * Player, BattleSystem and Monster, so resolving the same successful reply twice would add them
 * twice.
 */
#include "account/CDKClientMgr.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "battle/BattleSystem.h"
#include "core/ClientSettings.h"
#include "core/Clock.h"
#include "core/Digest.h"
#include "core/Format.h"
#include "core/Http.h"
#include "core/JsonValue.h"
#include "core/JsonWriter.h"
#include "core/Log.h"
#include "core/Services.h"
#include "monster/Monster.h"
#include "player/Player.h"

namespace {
// A 32-bit sum that stops at the type's limits instead of wrapping round.
int32_t SaturatingAdd(int32_t value, int32_t add) {
    // Two 32-bit values cannot overflow a 64-bit sum, so the clamp sees the true result:
    // 2147483647 + 1 is 2147483648 here and comes back as 2147483647.
    int64_t sum = static_cast<int64_t>(value) + add;
    sum = std::min<int64_t>(std::max<int64_t>(sum, std::numeric_limits<int32_t>::min()),
                            std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(sum);
}

// The white space that may stand around a number or a word of a reply, as the platform reads it.
constexpr std::string_view BLANKS = " \t\n\v\f\r";

// The result is a view into the caller's text and must not outlive it.
std::string_view Trimmed(std::string_view text) {
    size_t first = text.find_first_not_of(BLANKS);
    // Text of blanks alone, or none, has no first character to keep; substr would throw if given
    // npos.
    if (first == std::string_view::npos) {
        return {};
    }
    // Both positions are inclusive, hence the + 1: " 42 " has its first at 1 and its last at 2,
    // which takes two characters.
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

// Accepts the null that Find gives for a missing member, so a missing and an unreadable member
// look the same here. A caller that must tell them apart asks Find again.
std::optional<int32_t> IntegerOf(const JsonValue* value) {
    if (!value || (value->kind != JsonValue::Kind::Number && value->kind != JsonValue::Kind::String)) {
        return std::nullopt;
    }
    return CDKClientMgr::ReadInteger(value->text);
}

// A JSON number does not count as a truth value: 1 and 0 both yield nothing.
std::optional<bool> BooleanOf(const JsonValue* value) {
    if (value && value->kind == JsonValue::Kind::Bool) {
        return value->boolean;
    }
    if (value && value->kind == JsonValue::Kind::String) {
        return CDKClientMgr::ReadBoolean(value->text);
    }
    return std::nullopt;
}

// Applies one reward; false for a name the game has no use for.
bool Grant(const std::string& name, int32_t number) {
    // Names must match exactly, without trimming. Amounts are added to what is there, so a
    // negative number takes away.
    if (name == "金币") {
        Player::playerGold += number;
    } else if (name == "升星石") {
        Player::palayerstar += number;
    } else if (name == "攻速最大倍率") {
        BattleSystem::attackSpeedMultiplierMax =
            SaturatingAdd(BattleSystem::attackSpeedMultiplierMax, number);
    } else if (name == "装备掉落系数") {
        // The number is added unscaled: 2 raises the factor by 2.0.
        Monster::zbxs += static_cast<float>(number);
    } else if (name == "套装掉落系数") {
        Monster::tzxs += static_cast<float>(number);
    } else if (name == "副属性掉落系数") {
        Monster::fsxxs += static_cast<float>(number);
    } else if (name == "全掉落系数") {
        Monster::Dlxs += static_cast<float>(number);
    } else {
        return false;
    }
    return true;
}

// One error line on the log (with the reader's own words, when it has some), and the player's line:
// what could not be read and what was granted before it.
std::string Unreadable(std::string_view why, std::string_view detail, const std::string& granted) {
    std::string line = "兑换结果无法读取：" + std::string(why);
    // The parser's detail goes to the log only; the line returned for the player carries just the
    // reason.
    Log::Error(detail.empty() ? line : line + "：" + std::string(detail));
    return granted.empty() ? line + "，没有发放任何奖励" : line + "；已发放：" + granted;
}

// The items of a successful reply, in order, each granted one added to `granted` ("金币 +500，升星石 +3");
// the reason once one cannot be read.
std::optional<std::string> GrantItems(const JsonValue& reply, std::string& granted) {
    const JsonValue* items = reply.Find("content_obj");
    if (!items || items->kind != JsonValue::Kind::Array) {
        return "缺少 content_obj 列表";
    }
    // Each item is applied as soon as it is read, not after the whole list was checked. If the
    // third item is bad, the first two stay in force and `granted` names them.
    for (const JsonValue& item : items->items) {
        const JsonValue* name = item.Find("name");
        if (!name || name->kind != JsonValue::Kind::String) {
            return "奖励缺少 name";
        }
        std::optional<int32_t> number = IntegerOf(item.Find("number"));
        if (!number) {
            return "奖励 " + name->text + " 的 number 不是32位整数";
        }
        Log::Info(Format("name:{0}number: {1}", name->text, *number));
        // An unknown name is left out of `granted` but does not stop the list; its number must
        // still read. The + in the format writes the sign either way, as in "+500" or "-3".
        if (Grant(name->text, *number)) {
            granted += fmt::format("{}{} {:+}", granted.empty() ? "" : "，", name->text, *number);
        }
    }
    return std::nullopt;
}

// A request that got no reply to read: the player learns whether the service could not be reached
// or answered with an error; the log keeps the web client's own words.
std::string FailedLine(const HttpRequest& request) {
    // A status of 400 or more means a server did answer, so 503 is named to the player; a failure
    // with any lower status is told as no connection.
    if (request.status >= 400) {
        return Format("兑换失败：礼包码服务出错（HTTP {0}），请稍后再试", request.status);
    }
    return "兑换失败：无法连接礼包码服务，请稍后再试";
}
}  // namespace

CDKClientMgr::CDKClientMgr(std::string nonce, std::string code, std::string character)
    : nonceStr(std::move(nonce)), giftCode(std::move(code)), characterId(std::move(character)) {}

std::string CDKClientMgr::GetSign(int32_t timestamp, std::string_view nonce, std::string_view clientId) {
    // The parts are joined in this order with no separator: 17, "AB" and "x1" are hashed as
    // "17ABx1". Another order gives another digest.
    std::string text = std::to_string(timestamp);
    text += nonce;
    text += clientId;
    return Digest::Sha1Hex(text);
}

std::string CDKClientMgr::Body(std::string_view clientId, int32_t timestamp) const {
    JsonWriter writer;
    writer.StartObject();
    writer.Key("client_id");
    writer.String(clientId);
    writer.Key("gift_code");
    writer.String(giftCode);
    writer.Key("character_id");
    writer.String(characterId);
    writer.Key("nonce_str");
    writer.String(nonceStr);
    writer.Key("timestamp");
    writer.Int(timestamp);
    writer.Key("sign");
    // Signs the very timestamp, nonce and client identifier written above, so the sign and the
    // members cannot disagree.
    writer.String(GetSign(timestamp, nonceStr, clientId));
    writer.EndObject();
    return writer.Document();
}

std::shared_ptr<HttpRequest> CDKClientMgr::Post(const CDKClientMgr& redemption, const Services& services,
                                                std::string& refusal) {
    const ClientSettings* settings = services.settings;
    // A null result goes with a filled `refusal`; when a request is returned, `refusal` is left
    // untouched.
    if (!settings || settings->giftCodeUrl.empty()) {
        Log::Warning("没有配置礼包码服务地址（config.toml 的 [gift_codes] url），未发送兑换请求");
        refusal = "兑换失败：没有配置礼包码服务（config.toml 的 [gift_codes] url）";
        return nullptr;
    }
    if (!services.http) {
        Log::Warning("没有网络服务，未发送兑换请求");
        refusal = "兑换失败：没有网络服务";
        return nullptr;
    }
    // Whole seconds since 1970 in UTC, as the service's 32-bit timestamp.
    auto timestamp = static_cast<int32_t>(Clock::UnixSeconds());
    return services.http->Post(settings->giftCodeUrl, redemption.Body(settings->clientId, timestamp),
                               {{"Content-Type", std::string(contentType)}});
}

Routine CDKClientMgr::StartRequest(CDKClientMgr redemption, const Services& services, Report report) {
    auto tell = [&report](const std::string& line) {
        // An empty std::function throws when called, and `report` is empty by default.
        if (report) {
            report(line);
        }
    };
    std::string refusal;
    std::shared_ptr<HttpRequest> request = Post(redemption, services, refusal);
    if (!request) {
        tell(refusal);
        co_return;
    }
    tell("兑换中…");
    // The request's result fields are read only after this wait. `redemption`, `report` and
    // `refusal` live in the routine's frame, so they survive it.
    co_await WaitFor(request);
    if (request->ok) {
        Log::Info("API request succeeded");
        Log::Info(request->responseText);
        tell(ResultResolving(request->responseText));
    } else {
        Log::Info("API request failed: " + request->error);
        Log::Info(request->responseText);
        tell(FailedLine(*request));
    }
}

Routine CDKClientMgr::SendAndLog(CDKClientMgr redemption, const Services& services) {
    std::string refusal;
    std::shared_ptr<HttpRequest> request = Post(redemption, services, refusal);
    // Post has already logged the reason, so the refusal text is dropped.
    if (!request) {
        co_return;
    }
    co_await WaitFor(request);
    // The + binds tighter than the ?:, so the error text is joined to the failure line only.
    Log::Info(request->ok ? "API request succeeded" : "API request failed: " + request->error);
    Log::Info(request->responseText);
}

std::string CDKClientMgr::ResultResolving(std::string_view result) {
    JsonValue reply;
    std::string error;
    if (!JsonValue::Parse(result, reply, error)) {
        return Unreadable("回复不是有效的 JSON", error, {});
    }
    if (reply.kind != JsonValue::Kind::Object) {
        return Unreadable("回复不是一个 JSON 对象", {}, {});
    }
    std::optional<bool> success = BooleanOf(reply.Find("success"));
    if (!success) {
        // BooleanOf gives nothing in both cases; asking Find again tells a missing member from one
        // of the wrong form.
        return Unreadable(reply.Find("success") ? "success 不是 true 或 false" : "缺少 success", {}, {});
    }
    Log::Info(std::string("isSuccess:") + (*success ? "True" : "False"));
    std::string granted;
    // Items are looked at only on success, so a refusal need not carry content_obj.
    if (*success) {
        if (std::optional<std::string> why = GrantItems(reply, granted)) {
            return Unreadable(*why, {}, granted);
        }
    }
    // The code is required on success too. By now the items are applied, so a reply without a
    // readable "error" is reported as unreadable along with what was granted.
    std::optional<int32_t> code = IntegerOf(reply.Find("error"));
    if (!code) {
        return Unreadable(reply.Find("error") ? "error 不是32位整数" : "缺少 error", {}, granted);
    }
    Log::Error(std::to_string(*code));
    if (!*success) {
        return Format("兑换失败：礼包码服务拒绝了兑换（错误码 {0}）", *code);
    }
    // `granted` is empty here when the list was empty or held only names that Grant does not know.
    return granted.empty() ? "兑换成功，但礼包里没有本游戏的奖励" : "兑换成功：" + granted;
}

std::optional<int32_t> CDKClientMgr::ReadInteger(std::string_view text) {
    std::string_view number = Trimmed(text);
    // from_chars takes a minus but no plus; the platform takes either.
    if (number.starts_with('+')) {
        number.remove_prefix(1);
        // With the plus removed, from_chars would still take a minus, so "+-5" has to be refused
        // here.
        if (number.starts_with('-')) {
            return std::nullopt;
        }
    }
    int32_t value = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The whole text must be used up: "12a" and "1.5" stop early and are refused, and "2147483648"
    // is out of range.
    if (number.empty() || ec != std::errc() || end != number.data() + number.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> CDKClientMgr::ReadBoolean(std::string_view text) {
    std::string word(Trimmed(text));
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (word == "true") {
        return true;
    }
    if (word == "false") {
        return false;
    }
    return std::nullopt;
}
