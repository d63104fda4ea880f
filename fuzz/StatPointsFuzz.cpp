// The stat screen's points field on any text: each line of the input is typed into the field and
// then one button pressed (its first byte says which); the points only ever move between the
// unspent ones and the three attributes, none goes below zero, and the texts show the counters.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "core/Button.h"
#include "core/InputField.h"
#include "core/Scene.h"
#include "core/StaticFields.h"
#include "core/Text.h"
#include "player/Player.h"
#include "scene/StatsPanel.h"
#include "screens/Sxfp.h"
#include "support/TestServices.h"

namespace {
// A player with points both spent and unspent, more than any 64-bit counter holds.
const BigInt START_AVAILABLE = BigInt::Pow(10, 25) + 3;
const BigInt START_STRENGTH = 7;
const BigInt START_ENDURANCE = 12;

struct Screen {
    TestServices services;
    Scene scene{services.record};
    Sxfp* stats = nullptr;

    Screen() {
        stats = &BuildStatsPanel(scene, scene.CreateObject("Canvas"));
        scene.Tick(Scene::FRAME_SECONDS);
    }
};

struct Counters {
    BigInt available = Player::availableStatPoints;
    BigInt strength = Player::strength;
    BigInt vitality = Player::vitality;
    BigInt endurance = Player::endurance;

    BigInt Total() const { return available + strength + vitality + endurance; }
    bool operator==(const Counters&) const = default;
};

void TextsShowTheCounters(Sxfp& stats) {
    Require(stats.availableStatPointsText->GetText() == "可用点数: " + Player::availableStatPoints.ToString(),
            "the unspent points are shown", stats.availableStatPointsText->GetText());
    Require(stats.strengthText->GetText() == "攻击属性点：" + Player::strength.ToString() &&
                stats.vitalityText->GetText() == "生命属性点：" + Player::vitality.ToString() &&
                stats.enduranceText->GetText() == "防御属性点：" + Player::endurance.ToString(),
            "each attribute's text shows its counter");
}

// What one press must have done: a reset takes every point back; an attribute's button spends the
// typed number, at most what was unspent, and nothing for no number or one below one.
Counters Expected(const Counters& before, size_t button, std::string_view typed) {
    Counters after = before;
    if (button == 3) {
        after.available = before.Total();
        after.strength = after.vitality = after.endurance = 0;
        return after;
    }
    BigInt points;
    if (!BigInt::TryParse(typed, points) || points <= 0) {
        return after;
    }
    BigInt spent = points < before.available ? points : before.available;
    std::array<BigInt*, 3> counters{&after.strength, &after.vitality, &after.endurance};
    *counters[button] += spent;
    after.available -= spent;
    return after;
}

void Press(Sxfp& stats, std::string_view line) {
    std::array<Button*, 4> buttons{stats.strength1, stats.vitality1, stats.endurance1, stats.resetButton};
    size_t button = line.empty() ? 0 : static_cast<uint8_t>(line[0]) % buttons.size();
    std::string_view typed = line.empty() ? line : line.substr(1);
    Counters before;
    stats.statInputField->SetText(std::string(typed));
    buttons[button]->Click();
    Counters after;
    Require(after == Expected(before, button, typed), "a press moves the points it should",
            std::string(typed));
    Require(after.Total() == before.Total(), "no point is made or lost");
    Require(after.available >= 0 && after.strength >= 0 && after.vitality >= 0 && after.endurance >= 0,
            "no counter goes below zero");
    TextsShowTheCounters(stats);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Screen screen;
    ResetGameState();
    Player::availableStatPoints = START_AVAILABLE;
    Player::strength = START_STRENGTH;
    Player::endurance = START_ENDURANCE;
    screen.stats->UpdateAllStatTexts();
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        size_t end = input.find('\n');
        Press(*screen.stats, input.substr(0, end));
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    }
    return 0;
}
