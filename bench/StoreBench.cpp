// One autosave's cost in the preference store: a save document of 30 KB (a full inventory) set
// and committed, synced to disk as every Save is. Wall time, since the sync waits on the disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/SqlitePrefs.h"

namespace {

void BM_SetAndSave30KB(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "idle-rpg-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    std::string error;
    auto store = SqlitePrefs::Open(folder + "/prefs.sqlite3", error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::string document(30 * 1024, '0');
    long n = 0;
    for (auto _ : state) {
        // A changed byte, as a real save changes, so no layer can skip the write.
        document[n % document.size()] = static_cast<char>('0' + n % 10);
        ++n;
        store->SetString("0f8fad5b-d9cb-469f-a165-70867728950e", document);
        if (!store->Save()) {
            state.SkipWithError("Save failed");
            break;
        }
    }
    store.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SetAndSave30KB)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
