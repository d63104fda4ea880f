// A redemption request as the game sends it, signed unless a test puts in a sign of its
// own, written as the JSON body the service reads.
#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <optional>
#include <string>

#include "giftcode-service/GiftCodeSign.h"

struct SignedRequest {
    std::string clientId = "idlerpgdevclient01";
    std::string giftCode = "ONCE";
    std::string characterId = "123456789";
    std::string nonce = "ABCDE";
    int64_t timestamp = 1700000000;
    std::optional<std::string> sign;

    std::string Json() const {
        rapidjson::StringBuffer out;
        rapidjson::Writer<rapidjson::StringBuffer> writer(out);
        writer.StartObject();
        writer.Key("client_id");
        writer.String(clientId.c_str());
        writer.Key("gift_code");
        writer.String(giftCode.c_str());
        writer.Key("character_id");
        writer.String(characterId.c_str());
        writer.Key("nonce_str");
        writer.String(nonce.c_str());
        writer.Key("timestamp");
        writer.Int64(timestamp);
        writer.Key("sign");
        writer.String(sign.value_or(GiftCodeSign(timestamp, nonce, clientId)).c_str());
        writer.EndObject();
        return out.GetString();
    }
};
