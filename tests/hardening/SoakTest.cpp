// A simulated day of play at the highest attack speed with two filters on, through the script
// runner: memory stays level after the first hour, the log keeps to its bound, every autosave reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameApp.h"
#include "app/ScriptRunner.h"
#include "core/Log.h"
#include "core/StaticFields.h"
#include "hardening/SaveProgress.h"
#include "hardening/StoreView.h"
#include "platform/LogFile.h"
#include "platform/TempFolder.h"
#include "save/AutoSaveSystem.h"

namespace fs = std::filesystem;

namespace {

// The first hour counts towards these: the test plays it alone to get a memory baseline, then its
// loop runs from hour 2 to 24, which makes 23 more.
constexpr int HOURS = 24;
// An attack every frame: an interval of 1/60 s is one frame, and a shorter one still attacks once a
// frame, so no multiplier above 60 fights any faster.
constexpr const char* START =
    "set BattleSystem.attackSpeedMultiplierMax 60\n"
    "set BattleSystem.attackSpeedMultiplier 59\n"
    "frames 1\n"
    "click increaseAttackSpeedButton\n"
    "get BattleSystem.attackSpeedMultiplier\n"
    "set EquipmentUI.autoDisassembleCommon true\n"
    "set EquipmentUI.autoDisassembleUncommon true\n";
constexpr const char* AN_HOUR = "advance 3600\n";

// Resident memory of this very process, since the game runs inside the test and not as a child; -1
// when no VmRSS line can be read.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            // "VmRSS:" is six characters long, so the rest is the padded number and its unit; stol
            // skips the leading blanks and stops at the unit.
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// A file that is missing or can't be examined counts as 0 bytes, so a log that has no ".1" file
// still meets the upper bound.
uint64_t SizeOf(const fs::path& file) {
    std::error_code ec;
    uint64_t size = fs::file_size(file, ec);
    return ec ? 0 : size;
}

// Reads each save from the store as it is committed, from a connection of its own, as the next
// start would read it.
class AutosaveReader {
public:
    AutosaveReader(const fs::path& store, std::string saveKey)
        : view(store.string()), key(std::move(saveKey)) {
        // The callback holds this object's address, so the subscription must end before the object
        // does; the destructor sees to that. The line is compared whole, so a change to the game's
        // message would leave both counters at 0.
        subscription = Log::Subscribe([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Info && line == "游戏已自动保存") {
                Read();
            }
        });
    }
    ~AutosaveReader() { Log::Unsubscribe(subscription); }

    int readable = 0;
    int unreadable = 0;
    std::string firstError;
    std::optional<SaveProgress> last;

private:
    void Read() {
        std::optional<std::string> save = view.Read(key);
        // Stands as the reason when the key holds nothing, because the parser, which sets its own
        // reason, is then not called.
        std::string error = "no save under " + key;
        std::optional<SaveProgress> progress = save ? SaveProgress::Of(*save, error) : std::nullopt;
        if (progress) {
            ++readable;
            // The post-increment lets only the first failure store its reason; later ones are just
            // counted.
            last = progress;
        } else if (unreadable++ == 0) {
            firstError = error;
        }
    }

    StoreView view;
    std::string key;
    int subscription = 0;
};

void Play(ScriptRunner& runner, const std::string& script) {
    std::istringstream in(script);
    EXPECT_EQ(runner.Run(in), 0);
}

TEST(Soak, ADayAtTheHighestAttackSpeedWithTwoFiltersOnKeepsItsMemoryLogAndSaves) {
    TempFolder folder;
    fs::path data = folder.Path() / "data";
    ResetGameState();
    AppOptions options;
    options.mode = AppOptions::Mode::Script;
    options.dataDir = data.string();
    options.account = "玩家";
    options.seed = 1;
    GameApp app(options);
    ASSERT_TRUE(app.Ok()) << app.Error();
    std::ostringstream out, err;
    ScriptRunner runner(app, out, err);
    auto started = std::chrono::steady_clock::now();
    // Declared after the app, so it is destroyed first and no callback outlives it. It subscribes
    // before any script runs, so that the first hour's autosaves count too.
    AutosaveReader saves(data / "prefs.sqlite3",
                         app.GetScene().FindObjectOfType<AutoSaveSystem>()->GameDataName);

    Play(runner, START);
    // The multiplier starts at 59 and one click brings it to its maximum of 60.
    EXPECT_EQ(out.str(), "BattleSystem.attackSpeedMultiplier=60\n") << err.str();
    Play(runner, AN_HOUR);
    long firstHour = ResidentKiB();
    long highest = firstHour;
    for (int hour = 2; hour <= HOURS; ++hour) {
        Play(runner, AN_HOUR);
        highest = std::max(highest, ResidentKiB());
    }
    long end = ResidentKiB();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // Allows a tenth more than the baseline: 200000 KiB may become 220000. Multiplying first
    // matters, as 11 / 10 alone is 1 in integers. The highest reading is only printed.
    EXPECT_LE(end, firstHour * 11 / 10) << "memory grows with the time played";
    uint64_t log = SizeOf(data / "idle-rpg-script.log");
    uint64_t previous = SizeOf(data / "idle-rpg-script.log.1");
    EXPECT_LE(log, LogFile::DEFAULT_LIMIT);
    EXPECT_LE(previous, LogFile::DEFAULT_LIMIT);
    EXPECT_EQ(saves.unreadable, 0) << saves.firstError;
    // 3600 s / 10 s gives 360 an hour, so 24 hours give 8640, and 8639 is enough.
    EXPECT_GE(saves.readable, HOURS * 360 - 1) << "an autosave every ten seconds";
    std::cout << "a simulated day in " << seconds << " s: resident memory " << firstHour
              << " KiB after the first hour, " << end << " KiB at the end (highest " << highest
              << " KiB); log " << log << " + " << previous << " bytes (NAME.1); " << saves.readable
              << " autosaves read, " << saves.unreadable
              << " unreadable; the last: " << (saves.last ? saves.last->Text() : "none") << '\n';
}

}  // namespace
