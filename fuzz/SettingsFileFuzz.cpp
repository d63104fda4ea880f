// config.toml on any text, with the client token set in the environment: loading refuses with
// one reason or reads the settings, and no reason ever shows the token or a piece of it. "$TOKEN"
// in the input stands for the token, so that the fuzzer can put it anywhere in the file.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/Settings.h"

namespace {
const std::string TOKEN = "Zq8xV3kP9mW2rT7yL4nB6cF1hJ5gD0sAe7Ru2Ni4";
constexpr std::string_view PLACEHOLDER = "$TOKEN";
// Shorter pieces than this may turn up in a reason by chance; longer ones only from the token.
constexpr size_t PIECE = 10;

std::string WithToken(std::string_view input) {
    std::string text;
    for (size_t at = input.find(PLACEHOLDER); at != std::string_view::npos; at = input.find(PLACEHOLDER)) {
        text.append(input.substr(0, at)).append(TOKEN);
        input.remove_prefix(at + PLACEHOLDER.size());
    }
    return text.append(input);
}

bool ShowsToken(std::string_view text) {
    for (size_t at = 0; at + PIECE <= TOKEN.size(); ++at) {
        if (text.find(std::string_view(TOKEN).substr(at, PIECE)) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

// One settings file for the whole run, rewritten for each input.
const std::string& FilePath() {
    static const std::string path = [] {
        std::string pattern = "/tmp/idle-rpg-fuzz-XXXXXX.toml";
        int fd = mkstemps(pattern.data(), 5);
        Require(fd >= 0, "a temporary settings file can be made");
        close(fd);
        std::atexit([] { unlink(FilePath().c_str()); });
        return pattern;
    }();
    return path;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv(Settings::TOKEN_VARIABLE, TOKEN.c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = WithToken(std::string_view(reinterpret_cast<const char*>(data), size));
    std::ofstream(FilePath(), std::ios::binary | std::ios::trunc) << text;
    Settings settings;
    std::string error;
    if (Settings::Load(FilePath(), text.size(), settings, error)) {
        Require(error.empty(), "loaded settings carry no reason", error);
        Require(settings.clientToken == TOKEN, "the token from the environment wins");
        return 0;
    }
    Require(!error.empty() && error.find('\n') == std::string::npos, "a refusal gives one line", error);
    Require(!ShowsToken(error), "a refusal never shows the token", error);
    return 0;
}
