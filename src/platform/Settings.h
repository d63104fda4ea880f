// The game's settings from config.toml: the client identifier and token the account service
// is set up with, and the gift-code service's address. The token is a secret and never shown.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/ClientSettings.h"

struct Settings : ClientSettings {
    static constexpr const char* DEFAULT_CLIENT_ID = "idlerpgdevclient01";
    static constexpr const char* TOKEN_VARIABLE = "IDLE_RPG_CLIENT_TOKEN";
    static constexpr const char* GIFT_CODE_PATH = "/api/v1.0/cdk/game/submit-simple";

    // Reads the file given (empty: DefaultPath(), where a missing file means all defaults), then the
    // token's environment variable, which wins. False with one line naming the file, line and key,
    // or the file when it is larger than maxBytes. An empty file holds no settings.
    static bool Load(const std::string& explicitPath, size_t maxBytes, Settings& out, std::string& error);
    // $XDG_CONFIG_HOME/idle-rpg/config.toml, else ~/.config/idle-rpg/config.toml; empty without a home.
    static std::string DefaultPath();

    Settings() { clientId = DEFAULT_CLIENT_ID; }

    // The client token is empty when none is configured, the gift-code address when there is no service.
    std::vector<std::string> warnings;  // keys the game does not know, each with its line
};
