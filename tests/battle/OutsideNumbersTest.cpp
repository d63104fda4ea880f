// Numbers the battle reads that come from outside it (a save document, a gift code, a script), at the
// edges of their types, through every kind of frame the battle has. The sanitizer build stops on any
// undefined behaviour on the way, float-to-integer overflow included.
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "BattleFixture.h"
#include "core/Button.h"

namespace {

struct OutsideNumber {
    std::string name;  // field and value
    std::function<void()> write;
};

void PrintTo(const OutsideNumber& number, std::ostream* out) {
    *out << number.name;
}

template <class T>
using Named = std::pair<const char*, T>;

// Every value written into every field.
template <class T>
void WriteEach(std::vector<OutsideNumber>& numbers, std::initializer_list<Named<T*>> fields,
               std::initializer_list<Named<T>> values) {
    for (const auto& [field, target] : fields) {
        for (const auto& [valueName, value] : values) {
            numbers.push_back({std::string(field) + "_" + valueName, [target, value] { *target = value; }});
        }
    }
}

std::vector<OutsideNumber> OutsideNumbers() {
    constexpr float INF = std::numeric_limits<float>::infinity();
    constexpr float FLOAT_MAX = std::numeric_limits<float>::max();
    constexpr float TWO_TO_31 = 2147483648.0f;
    constexpr float TWO_TO_63 = 9223372036854775808.0f;
    BigInt tenTo400 = BigInt::Pow(10, 400);

    std::vector<OutsideNumber> numbers;
    WriteEach<int32_t>(numbers,
                       {{"attackSpeedMultiplier", &BattleSystem::attackSpeedMultiplier},
                        {"attackSpeedMultiplierMax", &BattleSystem::attackSpeedMultiplierMax}},
                       {{"Zero", 0}, {"MinusOne", -1}, {"Int32Min", INT32_MIN}, {"Int32Max", INT32_MAX}});
    WriteEach<float>(numbers,
                     {{"zbxs", &Monster::zbxs},
                      {"tzxs", &Monster::tzxs},
                      {"fsxxs", &Monster::fsxxs},
                      {"Dlxs", &Monster::Dlxs}},
                     {{"Zero", 0},
                      {"MinusOne", -1},
                      {"TwoTo31", TWO_TO_31},
                      {"MinusTwoTo31", -TWO_TO_31},
                      {"TwoTo63", TWO_TO_63},
                      {"MinusTwoTo63", -TWO_TO_63},
                      {"FloatMax", FLOAT_MAX},
                      {"MinusFloatMax", -FLOAT_MAX},
                      {"Inf", INF},
                      {"MinusInf", -INF},
                      {"NaN", std::numeric_limits<float>::quiet_NaN()}});
    WriteEach<BigInt>(numbers,
                      {{"playerLevel", &Player::playerLevel},
                       {"playerExp", &Player::playerExp},
                       {"playerMaxExp", &Player::playerMaxExp},
                       {"availableStatPoints", &Player::availableStatPoints},
                       {"strength", &Player::strength},
                       {"vitality", &Player::vitality},
                       {"endurance", &Player::endurance}},
                      {{"Zero", 0},
                       {"MinusOne", -1},
                       {"Int32Min", INT32_MIN},
                       {"Int32Max", INT32_MAX},
                       {"Int64Min", INT64_MIN},
                       {"Int64Max", INT64_MAX},
                       {"TenTo400", tenTo400},
                       {"MinusTenTo400", -tenTo400}});
    return numbers;
}

class OutsideNumberTest : public BattleTest, public ::testing::WithParamInterface<OutsideNumber> {
protected:
    void Click(const char* button) { scene.FindObject(button)->GetComponent<Button>()->Click(); }

    void ExpectUsableIntervals() {
        for (float interval : {battle->playerAttackInterval, battle->monsterAttackInterval}) {
            EXPECT_TRUE(std::isfinite(interval) && interval > 0) << "interval " << interval;
        }
    }
};

TEST_P(OutsideNumberTest, EveryKindOfFrameReturnsAndTheFightGoesOn) {
    GetParam().write();

    // A kill: payout, level-up, drop roll, the next monster and the status display.
    const Monster* killed = battle->currentMonster.get();
    battle->currentMonster->currentHealth = 1;
    scene.Tick(1.0f);
    EXPECT_NE(battle->currentMonster.get(), killed);

    // A monster attack against whatever the level-up and the next monster left.
    battle->monsterAttackTimer = battle->monsterAttackInterval;
    scene.Tick(Scene::FRAME_SECONDS);

    // Each attack-speed click, then a second of fighting that ends the minute of online earnings.
    for (const char* button : {"increaseAttackSpeedButton", "increaseAttackSpeedButton",
                               "decreaseAttackSpeedButton", "decreaseAttackSpeedButton"}) {
        SCOPED_TRACE(button);
        Click(button);
        ExpectUsableIntervals();
        battle->minuteTimer = BattleSystem::minuteInterval - 1;
        scene.Tick(1.0f);
        EXPECT_EQ(battle->playerAttackTimer, 0) << "the player attacked";
        EXPECT_EQ(battle->minuteTimer, 0) << "the online earnings were sampled";
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, OutsideNumberTest, ::testing::ValuesIn(OutsideNumbers()),
                         [](const ::testing::TestParamInfo<OutsideNumber>& info) { return info.param.name; });

}  // namespace
