// One gift-code redemption: the signed request to the gift-code service, and what its reply
// grants (gold, star stones, a higher attack-speed cap, higher drop factors).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/Routine.h"

class HttpRequest;
struct Services;

class CDKClientMgr {
public:
    static constexpr std::string_view PATH = "/api/v1.0/cdk/game/submit-simple";
    static constexpr std::string_view contentType = "application/json";

    CDKClientMgr(std::string nonceStr, std::string giftCode, std::string characterId);

    // Sends the request and, when the reply comes, applies it. The routine owns its own copy of
    // the redemption; the services must outlive it (they live as long as the game).
    static Routine StartRequest(CDKClientMgr redemption, const Services& services);
    // The same request of fixed values whose reply is only logged (the test client's).
    static Routine SendAndLog(CDKClientMgr redemption, const Services& services);

    // SHA-1 of the timestamp's decimal text, the nonce and the client identifier run together,
    // as 40 lower-case hexadecimal digits.
    static std::string GetSign(int32_t timestamp, std::string_view nonceStr, std::string_view clientId);
    // The request's JSON body, members in the service's order, without white space.
    std::string Body(std::string_view clientId, int32_t timestamp) const;
    // Applies a reply's items; a reply missing a member or holding one of another kind stops at that
    // point with one error line, and what was applied before stays.
    static void ResultResolving(std::string_view result);

    std::string nonceStr;
    std::string giftCode;
    std::string characterId;

private:
    // Posts the request; nothing (and one line why) when no service address is configured.
    static std::shared_ptr<HttpRequest> Post(const CDKClientMgr& redemption, const Services& services);
};
