// The signature a gift-code request carries: SHA-1 of the timestamp's decimal text,
// the nonce and the client id run together, as 40 lower-case hex digits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

std::string GiftCodeSign(int64_t timestamp, std::string_view nonce, std::string_view clientId);
