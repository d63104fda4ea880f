// One gift-code redemption: the signed request to the gift-code service, and what its reply
// grants (gold, star stones, a higher attack-speed cap, higher drop factors).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Routine.h"

class HttpRequest;
struct Services;

class CDKClientMgr {
public:
    static constexpr std::string_view contentType = "application/json";

    // Where the player reads how a redemption goes: one line, in Chinese.
    using Report = std::function<void(const std::string& line)>;

    CDKClientMgr(std::string nonceStr, std::string giftCode, std::string characterId);

    // Sends the request and, when the reply comes, applies it; `report` hears "兑换中…" while it is
    // out, then what came of it. The routine owns its own copy of the redemption; the services must
    // outlive it (they live as long as the game).
    static Routine StartRequest(CDKClientMgr redemption, const Services& services, Report report = {});
    // The same request of fixed values whose reply is only logged (the test client's).
    static Routine SendAndLog(CDKClientMgr redemption, const Services& services);

    // SHA-1 of the timestamp's decimal text, the nonce and the client identifier run together,
    // as 40 lower-case hexadecimal digits.
    static std::string GetSign(int32_t timestamp, std::string_view nonceStr, std::string_view clientId);
    // The request's JSON body, members in the service's order, without white space.
    std::string Body(std::string_view clientId, int32_t timestamp) const;
    // Applies a reply's items and answers the line for the player: what was granted, the service's
    // refusal with its error code, or what could not be read. A reply missing a member or holding
    // one that does not read stops at that point with one error line, and what was applied stays.
    static std::string ResultResolving(std::string_view result);

    // How the reply's members read. "number" and "error": a whole 32-bit number parsed from the
    // token's text (a JSON number, or a string), with blanks around it and a sign allowed.
    // "success": a JSON true or false, or a string "true" or "false" in any letter case, with blanks
    // around it allowed. Anything else does not read.
    static std::optional<int32_t> ReadInteger(std::string_view text);
    static std::optional<bool> ReadBoolean(std::string_view text);

    std::string nonceStr;
    std::string giftCode;
    std::string characterId;

private:
    // Posts the request; nothing (one log line why, and the player's line in `refusal`) when no
    // service address is configured or there is no web client.
    static std::shared_ptr<HttpRequest> Post(const CDKClientMgr& redemption, const Services& services,
                                             std::string& refusal);
};
