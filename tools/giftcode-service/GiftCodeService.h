// The development gift-code service's rules: a redemption request is checked for its
// client, signature and time, then the code's rewards are granted or the refusal said.
#pragma once

#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "giftcode-service/GiftCodeBook.h"

// The "error" member of every reply; the README lists them for the game's developers.
enum class GiftCodeError : int {
    None = 0,
    MalformedRequest = 1,
    UnknownClient = 2,
    BadSignature = 3,
    StaleTimestamp = 4,
    UnknownCode = 5,
    AlreadyRedeemed = 6,
};

// What the service answers to one request, and a line for its own log.
struct GiftCodeReply {
    GiftCodeError error = GiftCodeError::None;
    std::string body;
    std::string summary;
};

class GiftCodeService {
public:
    // A request signed further than this from the service's clock is refused.
    static constexpr int64_t TIMESTAMP_WINDOW_SECONDS = 300;

    GiftCodeService(GiftCodeBook book, std::string clientId);

    // Answers one request body at the given Unix time; the server calls it from
    // several threads at once.
    GiftCodeReply Redeem(std::string_view requestBody, int64_t nowSeconds);

private:
    bool ClaimOnce(const std::string& code, const std::string& characterId);

    GiftCodeBook book;
    std::string clientId;
    // Codes redeemed per character; kept only while the service runs.
    std::mutex redeemedLock;
    std::set<std::pair<std::string, std::string>> redeemed;
};
