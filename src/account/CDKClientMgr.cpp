#include "account/CDKClientMgr.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <charconv>
#include <limits>

#include "battle/BattleSystem.h"
#include "core/ClientSettings.h"
#include "core/Clock.h"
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
    int64_t sum = static_cast<int64_t>(value) + add;
    sum = std::min<int64_t>(std::max<int64_t>(sum, std::numeric_limits<int32_t>::min()),
                            std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(sum);
}

// A reply's integer read from its text, as a number or as a string of digits.
bool IntegerOf(const JsonValue* value, int32_t& result) {
    if (!value || (value->kind != JsonValue::Kind::Number && value->kind != JsonValue::Kind::String)) {
        return false;
    }
    const std::string& text = value->text;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

void Grant(const std::string& name, int32_t number) {
    if (name == "金币") {
        Player::playerGold += number;
    } else if (name == "升星石") {
        Player::palayerstar += number;
    } else if (name == "攻速最大倍率") {
        BattleSystem::attackSpeedMultiplierMax = SaturatingAdd(BattleSystem::attackSpeedMultiplierMax, number);
    } else if (name == "装备掉落系数") {
        Monster::zbxs += static_cast<float>(number);
    } else if (name == "套装掉落系数") {
        Monster::tzxs += static_cast<float>(number);
    } else if (name == "副属性掉落系数") {
        Monster::fsxxs += static_cast<float>(number);
    } else if (name == "全掉落系数") {
        Monster::Dlxs += static_cast<float>(number);
    }
}

void Unreadable(std::string_view why) {
    Log::Error("兑换结果无法读取：" + std::string(why));
}

// The items of a successful reply, in order; false once one cannot be read.
bool GrantItems(const JsonValue& reply) {
    const JsonValue* items = reply.Find("content_obj");
    if (!items || items->kind != JsonValue::Kind::Array) {
        Unreadable("缺少 content_obj 列表");
        return false;
    }
    for (const JsonValue& item : items->items) {
        const JsonValue* name = item.Find("name");
        if (!name || name->kind != JsonValue::Kind::String) {
            Unreadable("奖励缺少 name");
            return false;
        }
        int32_t number = 0;
        if (!IntegerOf(item.Find("number"), number)) {
            Unreadable("奖励 " + name->text + " 的 number 不是32位整数");
            return false;
        }
        Log::Info(Format("name:{0}number: {1}", name->text, number));
        Grant(name->text, number);
    }
    return true;
}
}  // namespace

CDKClientMgr::CDKClientMgr(std::string nonce, std::string code, std::string character)
    : nonceStr(std::move(nonce)), giftCode(std::move(code)), characterId(std::move(character)) {}

std::string CDKClientMgr::GetSign(int32_t timestamp, std::string_view nonce, std::string_view clientId) {
    std::string text = std::to_string(timestamp);
    text += nonce;
    text += clientId;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha1(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += fmt::format("{:02x}", digest[i]);
    }
    return hex;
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
    writer.String(GetSign(timestamp, nonceStr, clientId));
    writer.EndObject();
    return writer.Document();
}

std::shared_ptr<HttpRequest> CDKClientMgr::Post(const CDKClientMgr& redemption, const Services& services) {
    const ClientSettings* settings = services.settings;
    if (!settings || settings->giftCodeUrl.empty()) {
        Log::Warning("没有配置礼包码服务地址（config.toml 的 [gift_codes] url），未发送兑换请求");
        return nullptr;
    }
    if (!services.http) {
        Log::Warning("没有网络服务，未发送兑换请求");
        return nullptr;
    }
    // Whole seconds since 1970 in UTC, as the service's 32-bit timestamp.
    auto timestamp = static_cast<int32_t>(Clock::UnixSeconds());
    return services.http->Post(settings->giftCodeUrl, redemption.Body(settings->clientId, timestamp),
                               {{"Content-Type", std::string(contentType)}});
}

Routine CDKClientMgr::StartRequest(CDKClientMgr redemption, const Services& services) {
    std::shared_ptr<HttpRequest> request = Post(redemption, services);
    if (!request) {
        co_return;
    }
    co_await WaitFor(request);
    if (request->ok) {
        Log::Info("API request succeeded");
        Log::Info(request->responseText);
        ResultResolving(request->responseText);
    } else {
        Log::Info("API request failed: " + request->error);
        Log::Info(request->responseText);
    }
}

Routine CDKClientMgr::SendAndLog(CDKClientMgr redemption, const Services& services) {
    std::shared_ptr<HttpRequest> request = Post(redemption, services);
    if (!request) {
        co_return;
    }
    co_await WaitFor(request);
    Log::Info(request->ok ? "API request succeeded" : "API request failed: " + request->error);
    Log::Info(request->responseText);
}

void CDKClientMgr::ResultResolving(std::string_view result) {
    JsonValue reply;
    std::string error;
    if (!JsonValue::Parse(result, reply, error) || reply.kind != JsonValue::Kind::Object) {
        Unreadable(error.empty() ? "不是一个对象" : error);
        return;
    }
    const JsonValue* success = reply.Find("success");
    if (!success || success->kind != JsonValue::Kind::Bool) {
        Unreadable("缺少 success");
        return;
    }
    Log::Info(std::string("isSuccess:") + (success->boolean ? "True" : "False"));
    if (success->boolean && !GrantItems(reply)) {
        return;
    }
    int32_t code = 0;
    if (!IntegerOf(reply.Find("error"), code)) {
        Unreadable("缺少 error");
        return;
    }
    Log::Error(std::to_string(code));
}
