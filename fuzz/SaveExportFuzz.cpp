// The import file's reader on any text: it refuses or reads without fault, a refusal says why and
// leaves the contents as they were, and what it read is written as a file that reads back the same.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "save/SaveExport.h"

namespace {
bool Same(const SaveExport& a, const SaveExport& b) {
    return a.exportedAt == b.exportedAt && a.saveDocument == b.saveDocument && a.exitRecord == b.exitRecord;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    SaveExport untouched;
    untouched.exportedAt = "untouched";
    SaveExport read = untouched;
    std::string error;
    if (!SaveExport::FromFile(text, read, error)) {
        Require(!error.empty(), "a refused file says why");
        Require(Same(read, untouched), "a refused file changes nothing", error);
        return 0;
    }
    std::string written = read.ToFile();
    SaveExport again;
    Require(SaveExport::FromFile(written, again, error), "a file written from what was read reads back",
            error + "\n" + written);
    Require(Same(again, read), "a written file reads back as the same contents", written);
    return 0;
}
