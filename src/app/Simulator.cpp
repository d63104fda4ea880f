#include "app/Simulator.h"

#include <fmt/format.h>
#include <unistd.h>

#include <chrono>

#include "account/UserInfoMgr.h"
#include "app/HeadlessRunner.h"
#include "app/ScriptClock.h"
#include "app/StopSignals.h"
#include "app/StoredAccount.h"
#include "battle/BattleSystem.h"
#include "core/ControlCharacters.h"
#include "core/Random.h"
#include "core/Scene.h"
#include "core/Services.h"
#include "core/StaticFields.h"
#include "platform/LocalAccounts.h"
#include "platform/ScratchPrefs.h"
#include "platform/SqlitePrefs.h"
#include "platform/SystemClock.h"
#include "player/Player.h"
#include "save/GameData.h"
#include "save/GameDataJson.h"
#include "save/SaveExport.h"
#include "scene/GameScene.h"

namespace {
constexpr int SIGNAL_EXIT_BASE = 128;
constexpr int BAR_WIDTH = 30;
constexpr long long FRAMES_BETWEEN_LOOKS = 4096;  // how often the loop looks at signals and the bar

// What the battle log tells of an hour: the messages the battle writes for these moments.
struct Tally {
    long long intoBag = 0;
    long long fullBag = 0;
    long long deaths = 0;

    void Hear(const std::string& message) {
        if (message.find("获得了 ") != std::string::npos) {
            ++intoBag;
        } else if (message.find("背包已满，自动分解装备") != std::string::npos) {
            ++fullBag;
        } else if (message.find("玩家被击败了！") != std::string::npos) {
            ++deaths;
        }
    }
};

// The account's save and exit record, and the account list with it signed in: all a sign-in reads.
void CopyAccount(SqlitePrefs& from, const Account& who, ScratchPrefs& to) {
    for (const std::string& key :
         {who.unionId, SaveExport::ExitRecordKey(who.unionId), std::string(LocalAccounts::STORE_KEY)}) {
        if (from.HasKey(key)) {
            to.SetString(key, from.GetString(key));
        }
    }
}

class TerminalBar {
public:
    TerminalBar(std::ostream& out, long long total) : out(out), total(total), shown(isatty(STDERR_FILENO)) {}
    ~TerminalBar() { Clear(); }
    // Rows go to the same terminal: the bar makes room for each and is drawn again after it.
    void Clear() {
        if (shown && drawn >= 0) {
            out << "\r\033[K" << std::flush;
            drawn = -1;
        }
    }
    void Show(long long done, int hours) {
        int percent = static_cast<int>(done * 100 / total);
        if (!shown || percent == drawn) {
            return;
        }
        drawn = percent;
        int filled = percent * BAR_WIDTH / 100;
        out << fmt::format("\r模拟中 [{}{}] {:3}%  {} 小时", std::string(filled, '#'),
                           std::string(BAR_WIDTH - filled, '.'), percent, hours)
            << std::flush;
    }

private:
    std::ostream& out;
    long long total;
    bool shown;
    int drawn = -1;
};

// The bag's growth is what stayed: only drops put items in it and only the filters take them out
// while nobody plays, so the rest of the drops went to the filters.
Simulator::Hour Measure(int hour, long long bagBefore, const Tally& tally) {
    long long growth = static_cast<long long>(Player::inventory.size()) - bagBefore;
    return {hour,
            Player::playerLevel,
            Player::playerGold,
            Player::palayerstar,
            growth,
            tally.fullBag + tally.intoBag - growth,
            tally.deaths};
}

// One hour of frames as fast as they go, the copy's clock moving with them; false when a signal
// stopped it.
bool PlayHour(Scene& scene, ScriptClock& clock, TerminalBar& bar, long long framesPerHour, int hour) {
    const auto dt = static_cast<float>(Scene::FRAME_SECONDS);
    for (long long frame = 0; frame < framesPerHour; ++frame) {
        scene.Tick(dt);
        clock.Advance(Scene::FRAME_SECONDS);
        if (frame % FRAMES_BETWEEN_LOOKS == 0) {
            if (StopSignals::Received()) {
                return false;
            }
            bar.Show(framesPerHour * (hour - 1) + frame, hour - 1);
        }
    }
    return !StopSignals::Received();
}

std::string Summary(const Simulator::Hour& total) {
    return fmt::format("{} 小时后：等级 {}，金币 {}，升星石 {}；共保留装备 {} 件，分解装备 {} 件，死亡 {} 次",
                       total.hour, total.level.ToString(), total.gold.ToString(), total.starStones.ToString(),
                       total.kept, total.disassembled, total.deaths);
}

// The copy is signed in as a run of the game signs in, then played hour after hour.
int Play(ScratchPrefs& store, const AppOptions& options, const Account& who, std::ostream& out,
         std::ostream& err) {
    // It starts as a run of the game does, whatever this process played before.
    ResetGameState();
    UserInfoMgr::Instance().zeltoAccount.reset();
    LocalAccounts accounts(store, nullptr);
    std::string error;
    accounts.SignInAs(who.name, error);
    ScriptClock clock;
    clock.Set(SystemClock().UtcNow());
    Services services;
    services.prefs = &store;
    services.accounts = &accounts;
    services.clock = &clock;
    if (options.seed) {
        Random::InitState(*options.seed);
    }
    Scene scene(services);
    scene.AddScene(GAME_SCENE, BuildGameScene);
    scene.LoadSceneNow(GAME_SCENE);
    Tally tally;
    if (BattleSystem* battle = BattleSystem::instance) {
        battle->battleLogAdded.AddListener([&tally](const std::string& message) { tally.Hear(message); });
    }

    const long long framesPerHour = HeadlessRunner::FramesFor(3600).value_or(0);
    TerminalBar bar(err, framesPerHour * options.simulateHours);
    Simulator::Hour total;
    auto started = std::chrono::steady_clock::now();
    out << Simulator::Heading() << '\n';
    for (int hour = 1; hour <= options.simulateHours && out; ++hour) {
        tally = Tally();
        auto bagBefore = static_cast<long long>(Player::inventory.size());
        if (!PlayHour(scene, clock, bar, framesPerHour, hour)) {
            break;
        }
        Simulator::Hour row = Measure(hour, bagBefore, tally);
        bar.Clear();
        out << Simulator::Row(row) << '\n' << std::flush;
        total = {hour,
                 row.level,
                 row.gold,
                 row.starStones,
                 total.kept + row.kept,
                 total.disassembled + row.disassembled,
                 total.deaths + row.deaths};
    }
    if (total.hour > 0) {
        out << Summary(total) << '\n' << std::flush;
    }
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    err << fmt::format("idle-rpg: simulated {} hour(s) of {} in {:.1f} s\n", total.hour, who.name,
                       took.count());
    int signal = StopSignals::Received();
    return signal ? SIGNAL_EXIT_BASE + signal : AppOptions::EXIT_OK;
}
}  // namespace

int Simulator::Run(const AppOptions& options, std::ostream& out, std::ostream& err) {
    std::string error;
    std::unique_ptr<StoredAccount> stored = StoredAccount::Open(options, StoredAccount::Use::Read, error);
    if (!stored) {
        err << "idle-rpg: " << EscapeControls(error) << '\n';
        return AppOptions::EXIT_FAILED;
    }
    Account who = stored->Who();
    ScratchPrefs copy;
    CopyAccount(stored->Store(), who, copy);
    // The real store is closed before the first frame: nothing the copy does can reach it.
    stored.reset();
    GameData data;
    if (copy.HasKey(who.unionId) && !GameDataJson::Read(copy.GetString(who.unionId), data, error)) {
        err << "idle-rpg: " << EscapeControls("the save of " + who.name + " cannot be read: " + error)
            << '\n';
        return AppOptions::EXIT_FAILED;
    }
    return Play(copy, options, who, out, err);
}

std::string Simulator::Heading() {
    return "小时\t等级\t金币\t升星石\t保留装备\t分解装备\t死亡";
}

std::string Simulator::Row(const Hour& hour) {
    return fmt::format("{}\t{}\t{}\t{}\t{}\t{}\t{}", hour.hour, hour.level.ToString(), hour.gold.ToString(),
                       hour.starStones.ToString(), hour.kept, hour.disassembled, hour.deaths);
}
