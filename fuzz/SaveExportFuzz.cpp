// The import file's reader on any text, as a file and as the contents of a file sealed with a matching
// checksum: it refuses or reads without fault, a refusal says why and leaves the contents as they
// were, and what it read is written as a file that reads back the same.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "save/SaveExport.h"

namespace {
bool Same(const SaveExport& a, const SaveExport& b) {
    return a.exportedAt == b.exportedAt && a.saveDocument == b.saveDocument && a.exitRecord == b.exitRecord;
}

// The file as given: only its own form, with a checksum that matches, gets further.
void ReadsTheFile(std::string_view text) {
    SaveExport untouched;
    untouched.exportedAt = "untouched";
    SaveExport read = untouched;
    std::string error;
    if (!SaveExport::FromFile(text, read, error)) {
        Require(!error.empty(), "a refused file says why");
        Require(Same(read, untouched), "a refused file changes nothing", error);
        return;
    }
    std::string written = read.ToFile();
    SaveExport again;
    Require(SaveExport::FromFile(written, again, error), "a file written from what was read reads back",
            error + "\n" + written);
    Require(Same(again, read), "a written file reads back as the same contents", written);
}

// The text as the save and exit record of a file sealed with a matching checksum, split at the
// first NUL: only the game's own readers stand between such a file and the store.
void ReadsAResealedFile(std::string_view text) {
    SaveExport sealed;
    sealed.exportedAt = "2026-12-30T18:00:00+08:00";
    size_t split = text.find('\0');
    sealed.saveDocument = std::string(text.substr(0, split));
    if (split != std::string_view::npos) {
        sealed.exitRecord = std::string(text.substr(split + 1));
    }
    SaveExport read;
    std::string error;
    if (SaveExport::FromFile(sealed.ToFile(), read, error)) {
        Require(Same(read, sealed), "a sealed file the readers take reads as it was written", error);
    } else {
        Require(!error.empty(), "a refused file says why");
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadsTheFile(text);
    ReadsAResealedFile(text);
    return 0;
}
