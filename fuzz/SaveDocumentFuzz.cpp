// The save document's reader on any text: it refuses or reads without fault, a refusal leaves the
// game data as it was, and what it read is written so that reading it again writes the same text.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "save/GameData.h"
#include "save/GameDataJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view document(reinterpret_cast<const char*>(data), size);
    static const std::string FRESH = [] {
        GameData fresh;
        return GameDataJson::Write(fresh);
    }();
    GameData read;
    std::string error;
    if (!GameDataJson::Read(document, read, error)) {
        Require(!error.empty(), "a refused document says why");
        Require(GameDataJson::Write(read) == FRESH, "a refused document changes nothing", error);
        return 0;
    }
    std::string written = GameDataJson::Write(read);
    GameData again;
    Require(GameDataJson::Read(written, again, error), "a written document reads back",
            error + "\n" + written);
    Require(GameDataJson::Write(again) == written, "reading a written document writes it again unchanged",
            written + "\n" + GameDataJson::Write(again));
    return 0;
}
