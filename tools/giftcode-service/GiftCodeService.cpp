#include "giftcode-service/GiftCodeService.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <optional>

#include "giftcode-service/GiftCodeSign.h"

namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

struct RedeemRequest {
    std::string clientId;
    std::string giftCode;
    std::string characterId;
    std::string nonce;
    int64_t timestamp = 0;
    std::string sign;
};

bool ReadText(const rapidjson::Value& object, const char* name, std::string& into) {
    auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsString()) {
        return false;
    }
    into.assign(member->value.GetString(), member->value.GetStringLength());
    return true;
}

bool ReadInteger(const rapidjson::Value& object, const char* name, int64_t& into) {
    auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsInt64()) {
        return false;
    }
    into = member->value.GetInt64();
    return true;
}

std::optional<RedeemRequest> ReadRequest(std::string_view body) {
    rapidjson::Document document;
    document.Parse<rapidjson::kParseValidateEncodingFlag>(body.data(), body.size());
    if (document.HasParseError() || !document.IsObject()) {
        return std::nullopt;
    }
    RedeemRequest request;
    bool complete = ReadText(document, "client_id", request.clientId) &&
                    ReadText(document, "gift_code", request.giftCode) &&
                    ReadText(document, "character_id", request.characterId) &&
                    ReadText(document, "nonce_str", request.nonce) &&
                    ReadInteger(document, "timestamp", request.timestamp) &&
                    ReadText(document, "sign", request.sign);
    return complete ? std::optional(std::move(request)) : std::nullopt;
}

// Texts from a request go into the service's log as JSON strings, so that a code
// holding a line break can't forge log lines.
std::string Quoted(const std::string& text) {
    rapidjson::StringBuffer out;
    JsonWriter writer(out);
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    return out.GetString();
}

GiftCodeReply Refuse(GiftCodeError error, std::string summary) {
    rapidjson::StringBuffer out;
    JsonWriter writer(out);
    writer.StartObject();
    writer.Key("success");
    writer.Bool(false);
    writer.Key("error");
    writer.Int(static_cast<int>(error));
    writer.EndObject();
    return {error, out.GetString(), std::move(summary)};
}

GiftCodeReply Grant(const GiftCode& code, std::string summary) {
    rapidjson::StringBuffer out;
    JsonWriter writer(out);
    writer.StartObject();
    writer.Key("success");
    writer.Bool(true);
    writer.Key("content_obj");
    writer.StartArray();
    for (const GiftReward& reward : code.rewards) {
        writer.StartObject();
        writer.Key("name");
        writer.String(reward.name.data(), static_cast<rapidjson::SizeType>(reward.name.size()));
        writer.Key("number");
        writer.Int(reward.number);
        writer.EndObject();
    }
    writer.EndArray();
    writer.Key("error");
    writer.Int(static_cast<int>(GiftCodeError::None));
    writer.EndObject();
    return {GiftCodeError::None, out.GetString(), std::move(summary)};
}

}  // namespace

GiftCodeService::GiftCodeService(GiftCodeBook codes, std::string client)
    : book(std::move(codes)), clientId(std::move(client)) {}

GiftCodeReply GiftCodeService::Redeem(std::string_view requestBody, int64_t nowSeconds) {
    std::optional<RedeemRequest> request = ReadRequest(requestBody);
    if (!request) {
        return Refuse(GiftCodeError::MalformedRequest, "malformed request");
    }
    if (request->clientId != clientId) {
        return Refuse(GiftCodeError::UnknownClient, "unknown client id " + Quoted(request->clientId));
    }
    if (request->sign != GiftCodeSign(request->timestamp, request->nonce, request->clientId)) {
        return Refuse(GiftCodeError::BadSignature, "bad signature " + Quoted(request->sign));
    }
    // Compared this way round so that no timestamp, however far off, overflows.
    if (request->timestamp < nowSeconds - TIMESTAMP_WINDOW_SECONDS ||
        request->timestamp > nowSeconds + TIMESTAMP_WINDOW_SECONDS) {
        return Refuse(GiftCodeError::StaleTimestamp, "timestamp " + std::to_string(request->timestamp) +
                                                         " is too far from now (" +
                                                         std::to_string(nowSeconds) + ")");
    }
    std::string who = Quoted(request->giftCode) + " for character " + Quoted(request->characterId);
    const GiftCode* code = book.Find(request->giftCode);
    if (!code) {
        return Refuse(GiftCodeError::UnknownCode, "unknown code " + who);
    }
    if (code->oncePerCharacter && !ClaimOnce(request->giftCode, request->characterId)) {
        return Refuse(GiftCodeError::AlreadyRedeemed, "already redeemed: " + who);
    }
    return Grant(*code, "redeemed " + who);
}

bool GiftCodeService::ClaimOnce(const std::string& code, const std::string& characterId) {
    std::lock_guard lock(redeemedLock);
    return redeemed.emplace(code, characterId).second;
}
