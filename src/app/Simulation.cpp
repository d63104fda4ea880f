#include "app/Simulation.h"

#include <chrono>

#include "account/UserInfoMgr.h"
#include "app/AwayPlay.h"
#include "app/StopSignals.h"
#include "battle/BattleSystem.h"
#include "core/Random.h"
#include "core/Scene.h"
#include "core/StaticFields.h"
#include "platform/ScratchPrefs.h"
#include "player/Player.h"
#include "save/AutoSaveSystem.h"
#include "scene/GameScene.h"

namespace {
constexpr uint64_t FRAMES_BETWEEN_LOOKS = 4096;  // how often the play looks at signals and the progress
}  // namespace

Simulation::Simulation(ScratchPrefs& store, const std::string& name, std::optional<uint32_t> seed,
                       TimePoint start, FastForward::Stepping how)
    : accounts(store, nullptr), stepping(how) {
    // It starts as a run of the game does, whatever this process played before.
    ResetGameState();
    UserInfoMgr::Instance().zeltoAccount.reset();
    std::string error;
    accounts.SignInAs(name, error);
    clock.Set(start);
    services.prefs = &store;
    services.accounts = &accounts;
    services.clock = &clock;
    if (seed) {
        Random::InitState(*seed);
    }
    scene = std::make_unique<Scene>(services);
    scene->AddScene(GAME_SCENE, BuildGameScene);
    scene->LoadSceneNow(GAME_SCENE);
    if (auto* save = scene->FindObjectOfType<AutoSaveSystem>()) {
        save->writesSaves = false;
    }
    // A sign-in with 离线战斗 on fights the time away first, as the game does; the hours count from then.
    AwayPlay(*scene, services).Play(std::chrono::nanoseconds::max(), [] {
        return StopSignals::Received() != 0;
    });
    if (BattleSystem* battle = BattleSystem::instance) {
        battle->itemFound.AddListener([this](bool intoBag) { ++(intoBag ? tally.intoBag : tally.fullBag); });
        battle->playerDefeated.AddListener([this] { ++tally.deaths; });
    }
}

Simulation::~Simulation() = default;

uint64_t Simulation::FramesPerHour() {
    return static_cast<uint64_t>(Scene::FramesFor(3600).value_or(0));
}

// The bag's growth is what stayed: only drops put items in it and only the filters take them out
// while nobody plays, so the rest of the drops went to the filters.
std::optional<Simulator::Hour> Simulation::PlayHour(const std::function<void(uint64_t frames)>& progress) {
    tally = Tally();
    auto bagBefore = static_cast<long long>(Player::inventory.size());
    const auto dt = static_cast<float>(Scene::FRAME_SECONDS);
    for (uint64_t played = 0, hour = FramesPerHour(); played < hour;) {
        if (StopSignals::Received()) {
            return std::nullopt;
        }
        uint64_t frames = std::min(FRAMES_BETWEEN_LOOKS, hour - played);
        FastForward::Play(
            *scene, frames, dt, [this](uint64_t passed) { clock.Advance(Scene::FRAME_SECONDS, passed); }, {},
            stepping);
        played += frames;
        if (progress) {
            progress(frames);
        }
    }
    if (StopSignals::Received()) {
        return std::nullopt;
    }
    long long growth = static_cast<long long>(Player::inventory.size()) - bagBefore;
    return Simulator::Hour{++hoursPlayed,
                           Player::playerLevel,
                           Player::playerGold,
                           Player::palayerstar,
                           growth,
                           tally.fullBag + tally.intoBag - growth,
                           tally.deaths};
}

std::string Simulation::SaveDocument() const {
    auto* save = scene->FindObjectOfType<AutoSaveSystem>();
    return save ? save->SaveDocument() : std::string();
}
