/*
 * Plays a copy of a stored account forward hour by hour and prints one row per hour, then a
 * summary. Run copies the account's entries into a store in memory, closes the real one and checks
 * that the save can be read before Play signs the copy in and drives the simulation. Rows and the
 * summary go to the output stream; the progress bar, the timing and errors go to the error stream.
 * A signal ends the run inside an hour, which then gets no row and is left out of the summary.
 */
#include "app/Simulator.h"

#include <fmt/format.h>
#include <unistd.h>

#include <chrono>

#include "app/Simulation.h"
#include "app/StopSignals.h"
#include "app/StoredAccount.h"
#include "core/ControlCharacters.h"
#include "platform/LocalAccounts.h"
#include "platform/ScratchPrefs.h"
#include "platform/SqlitePrefs.h"
#include "platform/SystemClock.h"
#include "save/GameData.h"
#include "save/GameDataJson.h"
#include "save/SaveExport.h"

namespace {

constexpr int BAR_WIDTH = 30;

// The account's save and exit record, and the account list with it signed in: all a sign-in reads.
void CopyAccount(SqlitePrefs& from, const Account& who, ScratchPrefs& to) {
    for (const std::string& key :
         {who.unionId, SaveExport::ExitRecordKey(who.unionId), std::string(LocalAccounts::STORE_KEY)}) {
        // A missing entry stays missing instead of becoming an empty one, which lets Run tell an
        // account without a save from one whose save can't be read.
        if (from.HasKey(key)) {
            to.SetString(key, from.GetString(key));
        }
    }
}

// Draws progress on one terminal line. The drawn field holds the percentage on screen, or -1 when
// the line is clear, and nothing is written unless standard error is a terminal. The total must be
// above zero, as Show divides by it.
class TerminalBar {
public:
    TerminalBar(std::ostream& out, uint64_t total) : out(out), total(total), shown(isatty(STDERR_FILENO)) {}
    ~TerminalBar() { Clear(); }
    // Rows go to the same terminal: the bar makes room for each and is drawn again after it.
    void Clear() {
        if (shown && drawn >= 0) {
            out << "\r\033[K" << std::flush;
            // Forgetting the percentage makes the next Show draw again even if it hasn't changed.
            drawn = -1;
        }
    }
    void Show(uint64_t done, int hours) {
        int percent = static_cast<int>(done * 100 / total);
        // Progress is reported far more often than the percentage changes, so an unchanged one is
        // not redrawn.
        if (!shown || percent == drawn) {
            return;
        }
        drawn = percent;
        // Rounds down: 50% fills 15 of the 30 places and 99% fills 29, so the bar is full only at
        // 100%.
        int filled = percent * BAR_WIDTH / 100;
        out << fmt::format("\r模拟中 [{}{}] {:3}%  {} 小时", std::string(filled, '#'),
                           std::string(BAR_WIDTH - filled, '.'), percent, hours)
            << std::flush;
    }

private:
    std::ostream& out;
    uint64_t total;
    bool shown;
    int drawn = -1;
};

std::string Summary(const Simulator::Hour& total) {
    return fmt::format("{} 小时后：等级 {}，金币 {}，升星石 {}；共保留装备 {} 件，分解装备 {} 件，死亡 {} 次",
                       total.hour, total.level.ToString(), total.gold.ToString(), total.starStones.ToString(),
                       total.kept, total.disassembled, total.deaths);
}

// The copy is signed in as a run of the game signs in, then played hour after hour.
int Play(ScratchPrefs& store, const AppOptions& options, const Account& who, std::ostream& out,
         std::ostream& err) {
    Simulation game(store, who.name, options.seed, SystemClock().UtcNow());
    TerminalBar bar(err, Simulation::FramesPerHour() * static_cast<uint64_t>(options.simulateHours));
    uint64_t framesDone = 0;
    Simulator::Hour total;
    auto started = std::chrono::steady_clock::now();
    out << Simulator::Heading() << '\n';
    // The stream is tested too, so the run ends before the next hour once rows can no longer be
    // written.
    for (int hour = 1; hour <= options.simulateHours && out; ++hour) {
        std::optional<Simulator::Hour> row = game.PlayHour([&](uint64_t frames) {
            framesDone += frames;
            // The bar shows finished hours, so the one being played isn't counted yet.
            bar.Show(framesDone, hour - 1);
        });
        if (!row) {
            break;
        }
        bar.Clear();
        out << Simulator::Row(*row) << '\n' << std::flush;
        // Level, gold and stones are standings, so the latest row replaces them, while the counts
        // add up: 3 kept and then 2 make 5. The right side is built from the old total before it
        // is assigned.
        total = {hour,
                 row->level,
                 row->gold,
                 row->starStones,
                 total.kept + row->kept,
                 total.disassembled + row->disassembled,
                 total.deaths + row->deaths};
    }
    if (total.hour > 0) {
        out << Summary(total) << '\n' << std::flush;
    }
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    err << fmt::format("idle-rpg: simulated {} hour(s) of {} in {:.3f} s\n", total.hour, who.name,
                       took.count());
    // Signal 2 gives the base plus 2, so a caller can tell a stopped run from a finished one.
    int signal = StopSignals::Received();
    return signal ? AppOptions::EXIT_SIGNAL_BASE + signal : AppOptions::EXIT_OK;
}
}  // namespace

int Simulator::Run(const AppOptions& options, std::ostream& out, std::ostream& err) {
    std::string error;
    std::unique_ptr<StoredAccount> stored = StoredAccount::Open(options, StoredAccount::Use::Read, error);
    if (!stored) {
        err << "idle-rpg: " << EscapeControls(error) << '\n';
        return AppOptions::EXIT_FAILED;
    }
    // Held by value because the stored account is gone before the name and id are last used.
    Account who = stored->Who();
    ScratchPrefs copy;
    CopyAccount(stored->Store(), who, copy);
    // The real store is closed before the first frame: nothing the copy does can reach it.
    stored.reset();
    GameData data;
    // The parsed data is not used further; reading it here turns a damaged save into an error
    // before any frame is played. An account without a save passes.
    if (copy.HasKey(who.unionId) && !GameDataJson::Read(copy.GetString(who.unionId), data, error)) {
        err << "idle-rpg: " << EscapeControls("the save of " + who.name + " cannot be read: " + error)
            << '\n';
        return AppOptions::EXIT_FAILED;
    }
    return Play(copy, options, who, out, err);
}

// The columns must stay in the order Row prints its seven values, parted by tabs.
std::string Simulator::Heading() {
    return "小时\t等级\t金币\t升星石\t保留装备\t分解装备\t死亡";
}

std::string Simulator::Row(const Hour& hour) {
    return fmt::format("{}\t{}\t{}\t{}\t{}\t{}\t{}", hour.hour, hour.level.ToString(), hour.gold.ToString(),
                       hour.starStones.ToString(), hour.kept, hour.disassembled, hour.deaths);
}
