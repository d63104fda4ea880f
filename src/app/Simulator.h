// Plays a copy of an account's game without a window, as fast as the machine allows, for some
// hours of game time, and prints what each hour brought; the account's own save is never written.
#pragma once

#include <ostream>
#include <string>

#include "app/AppOptions.h"
#include "core/BigInt.h"

class Simulator {
public:
    // The game at the end of a simulated hour, and what that hour brought.
    struct Hour {
        int hour = 0;
        BigInt level = 0;
        BigInt gold = 0;
        BigInt starStones = 0;
        long long kept = 0;          // drops that stayed in the bag
        long long disassembled = 0;  // drops broken down: by the filters, or a full bag's
        long long deaths = 0;
    };

    // --simulate HOURS: one row an hour on out, then a summary; a progress bar on err when it is a
    // terminal. EXIT_OK, EXIT_FAILED with one line on err, or 128 + N when signal N stopped it.
    static int Run(const AppOptions& options, std::ostream& out, std::ostream& err);

    // The table's heading and one row of it, columns separated by tabs.
    static std::string Heading();
    static std::string Row(const Hour& hour);
};
