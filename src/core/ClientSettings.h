// What the deployment gives the game for the store platform: the client identifier that the
// account service and the gift-code request share, the client token (a secret: never logged or
// shown) and the gift-code service's address (empty: none configured).
#pragma once

#include <string>

struct ClientSettings {
    std::string clientId;
    std::string clientToken;
    std::string giftCodeUrl;
};
