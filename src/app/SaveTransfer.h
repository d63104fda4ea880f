// Moves an account's save out to an export file and back in from the command line, with no game
// playing: --export-save FILE and --import-save FILE, for --account NAME or the last one signed in.
#pragma once

#include <ostream>

#include "app/AppOptions.h"

class SaveTransfer {
public:
    // Writes the export; EXIT_OK, or EXIT_FAILED with one line on err. While the caller catches the
    // stop signals, one of them abandons the file (EXIT_SIGNAL_BASE + its number).
    static int Export(const AppOptions& options, std::ostream& out, std::ostream& err);
    // Checks the file whole before the data folder is touched, then keeps the account's save as a
    // backup and stores the imported one in one commit; EXIT_OK, or EXIT_FAILED with one line on err
    // and nothing changed.
    static int Import(const AppOptions& options, std::ostream& out, std::ostream& err);
};
