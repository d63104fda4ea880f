/*
 * Moves one account's save between the store and a file without building a scene. Both directions
 * open the account through StoredAccount and end in one line of text: a success on out, or a
 * refusal on err through Refuse, which also supplies the failing exit status. Export goes from
 * store to file, while Import has the whole file read and parsed before it opens the store.
 */
#include "app/SaveTransfer.h"

#include <string>

#include "app/StopSignals.h"
#include "app/StoredAccount.h"
#include "core/Clock.h"
#include "core/ControlCharacters.h"
#include "core/Services.h"
#include "platform/SqlitePrefs.h"
#include "platform/SystemClock.h"
#include "platform/TextFile.h"
#include "save/SaveExport.h"

namespace {
// Reasons and names may hold what a file said of itself: they reach the terminal as text only.
int Refuse(std::ostream& err, const std::string& reason) {
    err << "idle-rpg: " << EscapeControls(reason) << '\n';
    return AppOptions::EXIT_FAILED;
}

// Reads the local time through a scope of services that holds nothing but a system clock. The
// clock and the services are declared before the scope, so they are destroyed after it.
std::string Now() {
    SystemClock clock;
    Services services;
    services.clock = &clock;
    ServicesScope scope(services);
    return Clock::IsoText(Clock::LocalNow());
}
}  // namespace

int SaveTransfer::Export(const AppOptions& options, std::ostream& out, std::ostream& err) {
    std::string error;
    std::unique_ptr<StoredAccount> stored = StoredAccount::Open(options, StoredAccount::Use::Read, error);
    if (!stored) {
        return Refuse(err, error);
    }
    const std::string& name = stored->Who().name;
    std::optional<SaveExport> contents = SaveExport::FromStore(stored->Store(), stored->Who().unionId, Now());
    if (!contents) {
        return Refuse(err, name + " has no saved game to export");
    }
    // A signal (the caller catches them) abandons the file, so that no half of it stays behind.
    if (!TextFile::Write(options.exportPath, contents->ToFile(), error,
                         [] { return StopSignals::Received() != 0; })) {
        // A stopped write and a failed one both end here, and the signal tells them apart: SIGINT,
        // number 2, returns EXIT_SIGNAL_BASE + 2, a plain write error EXIT_FAILED.
        int signal = StopSignals::Received();
        Refuse(err, "cannot write " + options.exportPath + ": " + error +
                        (signal ? " (" + StopSignals::Name(signal) + ")" : ""));
        return signal ? AppOptions::EXIT_SIGNAL_BASE + signal : AppOptions::EXIT_FAILED;
    }
    // The line end is added after the escaping, which would otherwise turn it into text as well.
    out << EscapeControls("exported the save of " + name + " to " + options.exportPath) << '\n';
    return AppOptions::EXIT_OK;
}

int SaveTransfer::Import(const AppOptions& options, std::ostream& out, std::ostream& err) {
    std::string text;
    std::string error;
    SaveExport contents;
    if (!TextFile::Read(options.importPath, SaveExport::MAX_FILE_SIZE, text, error) ||
        !SaveExport::FromFile(text, contents, error)) {
        return Refuse(err, "cannot import " + options.importPath + ": " + error);
    }
    std::unique_ptr<StoredAccount> stored = StoredAccount::Open(options, StoredAccount::Use::Write, error);
    if (!stored) {
        return Refuse(err, error);
    }
    SqlitePrefs& store = stored->Store();
    const std::string& id = stored->Who().unionId;
    // Asked before IntoStore puts the import under the same key; afterwards the answer would be
    // yes for an account that had no save.
    bool hadSave = store.HasKey(id);
    contents.IntoStore(store, id, store.GetString(id), Now());
    if (!store.Save()) {
        return Refuse(err, "cannot import " + options.importPath + ": the store could not keep it");
    }
    out << EscapeControls("imported " + options.importPath + " (exported " + contents.exportedAt +
                          ") as the save of " + stored->Who().name)
        << (hadSave ? "; the save before it is kept as a backup\n" : "\n");
    return AppOptions::EXIT_OK;
}
