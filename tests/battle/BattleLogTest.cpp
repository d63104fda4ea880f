/*
 * Pins down how the battle log keeps its messages and mirrors them in a text element. A message
 * goes to the front of a list held to 100 entries, and the text shows that list with a line break
 * after each entry. The longer tests take the log through thousands of seeded random steps,
 * disturb the text from outside and compare it with a plain join of the list, so a shortcut in
 * updating the text has to give the same result.
 */
#include "BattleFixture.h"

#include <array>
#include <random>
#include <string>
#include <vector>

#include "core/Log.h"

namespace {

TEST_F(BattleTest, TheLogKeepsTheNewestHundredNewestFirst) {
    for (int i = 1; i <= 101; ++i) {
        battle->AddBattleLog(std::to_string(i));
    }
    const auto& logs = battle->BattleLogs();
    // Of the 101 messages the first, "1", has been dropped, which leaves "2" as the oldest.
    ASSERT_EQ(logs.size(), 100u);
    EXPECT_EQ(logs.front(), "101");
    EXPECT_EQ(logs.back(), "2");
    const std::string& shown = TextOf("uiText_BattleLog");
    EXPECT_EQ(shown.substr(0, 8), "101\n100\n");
    EXPECT_EQ(shown.substr(shown.size() - 2), "2\n") << "every line ends in a line break";
}

TEST_F(BattleTest, EachKindOfMessageHasItsColour) {
    struct Case {
        LogType type;
        const char* colour;
    };
    // The last case casts a number outside the kinds tried before it and expects white as the
    // fallback.
    for (auto [type, colour] : {Case{LogType::Info, "white"}, Case{LogType::PlayerDamage, "red"},
                                Case{LogType::MonsterDamage, "blue"}, Case{LogType::PlayerHeal, "green"},
                                Case{LogType::MonsterDeath, "yellow"}, Case{LogType::PlayerDeath, "purple"},
                                Case{LogType::ExpGain, "Brown"}, Case{LogType::GoldGain, "gold"},
                                Case{LogType::LevelUp, "cyan"}, Case{LogType::Warning, "yellow"},
                                Case{LogType::Error, "red"}, Case{static_cast<LogType>(42), "white"}}) {
        battle->AddBattleLogWithSmartColors("m", type);
        EXPECT_EQ(NewestLog(), std::string("<color=") + colour + ">m</color>") << static_cast<int>(type);
    }
    battle->AddColoredBattleLog("x", "#11223344");
    EXPECT_EQ(NewestLog(), "<color=#11223344>x</color>");
    // An empty message is still an entry and takes a line of its own, so the text now starts with
    // a bare line break.
    battle->AddBattleLog("");
    EXPECT_EQ(NewestLog(), "");
    EXPECT_EQ(TextOf("uiText_BattleLog").substr(0, 1), "\n");
}

TEST_F(BattleTest, WithoutItsTextElementTheLogWarnsAndStillKeepsMessages) {
    std::vector<std::string> warnings;
    int id = Log::Subscribe([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) {
            warnings.emplace_back(line);
        }
    });
    battle->uiText_BattleLog = nullptr;
    battle->AddBattleLog("a");
    battle->AddBattleLog("b");
    Log::Unsubscribe(id);
    EXPECT_EQ(warnings,
              (std::vector<std::string>{"战斗日志UI Text组件未设置！", "战斗日志UI Text组件未设置！"}));
    EXPECT_EQ(NewestLog(), "b");
}

// The log's text is changed only at its ends; whatever happens around it, it must read as the whole
// log joined anew.
TEST_F(BattleTest, TheLogTextAlwaysReadsAsTheWholeLogJoinedAnew) {
    std::mt19937 draws(2024);
    auto pick = [&](size_t count) { return static_cast<size_t>(draws() % count); };
    // Some pieces are line breaks and some take several bytes, so the end of an entry in the text
    // cannot be found by looking for a line break.
    const std::array<std::string, 8> pieces{"a", "玩家", "<color=red>", "</color>", "\n", " ", "99", "！"};
    auto message = [&] {
        std::string text;
        for (size_t i = pick(12); i > 0; --i) {
            text += pieces[pick(pieces.size())];
        }
        return text;
    };
    auto joined = [&] {
        std::string text;
        for (const std::string& line : battle->BattleLogs()) {
            text += line + '\n';
        }
        return text;
    };
    // A listener that now and then adds a message of its own while one is being added.
    bool answer = false;
    battle->battleLogAdded.AddListener([&](const std::string&) {
        // The exchange clears the flag before the inner message is added, so the listener does not
        // answer its own message and the nesting stops at one level.
        if (std::exchange(answer, false)) {
            battle->AddBattleLog(message());
        }
    });
    Text* log = battle->uiText_BattleLog;
    for (int step = 0; step < 5000; ++step) {
        switch (pick(20)) {
            case 0:
                log->SetText(message());  // someone else writes to the text
                // The text is wrong on purpose here, so the comparison is skipped; the next
                // message must put it right.
                continue;
            case 1:
                log->SetRichText(false);
                continue;
            case 2:
                // This message reaches only the list, so the text lags behind until a message
                // comes with the element back in place.
                battle->uiText_BattleLog = nullptr;
                battle->AddBattleLog(message());
                battle->uiText_BattleLog = log;
                continue;
            case 3:
                battle->Gwgj();  // adds its message, then shows the whole log again
                break;
            case 4:
                answer = true;
                battle->AddBattleLog(message());
                break;
            default:
                battle->AddBattleLog(message());
        }
        ASSERT_EQ(log->GetText(), joined()) << "step " << step;
        ASSERT_TRUE(log->RichText());
    }
    EXPECT_EQ(battle->BattleLogs().size(), static_cast<size_t>(BattleSystem::MAX_LOG_COUNT));
}

// With nobody hearing each message, messages of numbers are made only when the log is read, each
// as it was when it came; the text, read now and then, still reads as the whole log joined anew.
TEST_F(BattleTest, AMessageReadLaterReadsAsItCameAndTheTextAsTheWholeLog) {
    Dummy(50);
    Player::playerAttack = 200;
    battle->Wjgj();
    // Both figures change after the hit but before the log is read. The message must still tell
    // the hit as it was: 200 - 50 = 150 damage, and 1000000000 - 150 = 999999850 health left.
    battle->currentMonster->currentHealth = 7;
    Player::playerAttack = 999;
    EXPECT_EQ(
        NewestLog(),
        "<color=red>玩家对怪物造成了 <color=red>150.00</color> 点伤害，怪物剩余生命: 999999850.00</color>");

    std::mt19937 draws(99);
    Text* log = battle->uiText_BattleLog;
    for (int step = 0; step < 3000; ++step) {
        switch (draws() % 6) {
            case 0:
                battle->Wjgj();
                break;
            case 1:
                // Full health before each hit keeps the hits from adding up to a defeat.
                Player::playerCurrentHealth = Player::playerMaxHealth;
                battle->Gwgj();
                break;
            case 2:
                log->SetText("written by hand");  // and it reads so until the next message
                continue;
            default:
                battle->AddBattleLog(std::to_string(step));
        }
        // Reading at only about one step in seven lets several unread messages pile up between
        // reads.
        if (draws() % 7 == 0) {
            std::string joined;
            for (const std::string& line : battle->BattleLogs()) {
                joined += line + '\n';
            }
            ASSERT_EQ(log->GetText(), joined) << "step " << step;
        }
    }
}

}  // namespace
