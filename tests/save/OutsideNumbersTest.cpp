// Values a save document, an exit record or a gift code brings from outside, at the edges of their
// kinds: what the game can hold loads as written, what it cannot is refused as an unreadable save,
// and through a sign-in and every kind of frame the game keeps fighting and never reaches undefined
// behaviour (the sanitizer build stops on any, float-to-integer overflow included).
#include "SaveFixture.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>

#include "account/CDKClientMgr.h"
#include "equipment/Equipment.h"
#include "player/Player.h"
#include "save/GameData.h"
#include "save/GameDataJson.h"
#include "screens/EquipmentUI.h"
#include "support/CaseName.h"

namespace {

const std::string TEN_TO_400 = "1" + std::string(400, '0');
const std::string A_MILLION_DIGITS = "9" + std::string(999'999, '8');
// The clock's own first moment and now (1'800'000'000 is 2027-01-15T08:00:00Z).
constexpr const char* EARLIEST = "1677-09-21T00:12:43.1452242+00:00";
constexpr int64_t NOW = 1'800'000'000;

struct OutsideCase {
    std::string what;
    std::string document;  // the save
    bool loads;
    std::string member = {};  // of the player, or "item." + one of the worn helmet: read back
    std::string value = {};   // that member's value as the document writes it
    std::string exitRecord = {};
    BigInt paid = 0;  // what the time away pays, in gold
};

// A case by name, made when its test runs: the documents of some run to megabytes, and every case
// of the list is copied at each start of the test program.
struct OutsideCaseMaker {
    std::string what;
    std::function<OutsideCase()> make;
};

void PrintTo(const OutsideCaseMaker& c, std::ostream* out) {
    *out << c.what;
}

// A save with a worn helmet and a carried item.
GameData Played() {
    GameData data;
    data.playerLevel = 3;
    data.playerMaxExp = 3000;
    data.monsterType = "Normal";
    data.monsterRank = "Minion";
    data.attackSpeedMultiplier = 1;
    auto worn = std::make_shared<Equipment>();
    worn->level = 2;
    worn->attack = 5;
    data.equippedItems[EquipmentType::Helmet] = worn;
    data.inventory.push_back(std::make_shared<Equipment>(*worn));
    return data;
}

// That save, one member set to the value: a member of the player, or of both items.
std::string WithMember(const std::string& member, const std::string& value) {
    GameData data = Played();
    std::string text = GameDataJson::Write(data);
    bool item = member.starts_with("item.");
    std::string name = "\"" + (item ? member.substr(5) : member) + "\":";
    for (size_t at = text.find(name); at != std::string::npos;
         at = item ? text.find(name, at + 1) : std::string::npos) {
        size_t start = at + name.size();
        size_t end = text.find_first_of(",}", start);
        text.replace(start, end - start, value);
    }
    return text;
}

std::string WithBag(int items) {
    GameData data = Played();
    data.inventory.resize(items, data.inventory.front());
    return GameDataJson::Write(data);
}

std::string WithHelmetInTheBootsSlot() {
    GameData data = Played();
    data.equippedItems[EquipmentType::Boots] = data.equippedItems.at(EquipmentType::Helmet);
    data.equippedItems.erase(EquipmentType::Helmet);
    return GameDataJson::Write(data);
}

// Unix seconds of a whole-second UTC time.
int64_t UnixSeconds(int year, unsigned month, unsigned day) {
    using namespace std::chrono;
    return duration_cast<seconds>(sys_days(std::chrono::year(year) / month / day).time_since_epoch()).count();
}

std::vector<OutsideCaseMaker> Cases() {
    const std::vector<std::string> integers = {
        "0", "-1", "2147483647", "-2147483648", "9223372036854775807", "-9223372036854775808"};
    std::vector<OutsideCaseMaker> cases;
    auto whole = [&](std::string what, std::function<std::string()> document, bool loads) {
        cases.push_back({std::move(what), [=] { return OutsideCase{"", document(), loads}; }});
    };
    // One member set to a value, made by `made` when it is long.
    auto addMade = [&](const std::string& member, std::string what, std::function<std::string()> made,
                       bool loads) {
        cases.push_back({std::move(what), [=] {
                             std::string value = made();
                             return OutsideCase{"", WithMember(member, value), loads, member, value};
                         }});
    };
    auto add = [&](const std::string& member, const std::string& value, bool loads = true) {
        std::string shown = value.size() > 30 ? "ten_to_400" : value;
        if (value.find('-') != std::string::npos) {
            shown = "minus_" + shown;
        }
        addMade(
            member, CaseName(member, shown), [value] { return value; }, loads);
    };
    for (const char* member :
         {"playerLevel", "playerExp", "playerMaxExp", "playerGold", "palayerstar", "availableStatPoints",
          "strength", "vitality", "endurance", "item.level", "item.health", "item.attack", "item.defense",
          "item.upgradeLevel", "item.ascendinglevel", "item.LifeSteal", "item.CriticalStrike",
          "item.ThornsDamage"}) {
        for (const std::string& value : integers) {
            add(member, value);
        }
        add(member, TEN_TO_400);
        add(member, "-" + TEN_TO_400);
    }
    addMade(
        "playerGold", "playerGold_a_million_digits", [] { return A_MILLION_DIGITS; }, true);
    for (const char* member : {"zbxs", "tzxs", "fsxxs", "Dlxs", "item._health"}) {
        for (const char* value : {"0.0", "-1.0", "3.4028235e+38", "-3.4028235e+38", "1e+39", "\"NaN\"",
                                  "\"Infinity\"", "\"-Infinity\"", "1e400", "-2.5e-400"}) {
            add(member, value);
        }
    }
    for (const char* member : {"attackSpeedMultiplier", "attackSpeedMultiplierMax"}) {
        for (const char* value : {"0", "-1", "2147483647", "-2147483648", "99"}) {
            add(member, value);
        }
    }
    // An enumeration takes its own values only: the game holds no item outside them. (The worn
    // helmet's type is its slot's, 0.)
    struct Enumeration {
        const char* member;
        const char* last;
        const char* beyond;
    };
    for (auto [member, last, beyond] :
         {Enumeration{"item.type", "0", "6"}, Enumeration{"item.rarity", "6", "7"},
          Enumeration{"item.setType", "12", "13"}, Enumeration{"item.subAttribute", "5", "6"}}) {
        if (std::string_view(last) != "0") {
            add(member, "0");
        }
        add(member, last);
        for (const char* value : {beyond, "-1", "2147483647", "-2147483648"}) {
            add(member, value, false);
        }
    }
    whole(
        "a_full_bag", [] { return WithBag(100); }, true);
    whole(
        "a_bag_of_101", [] { return WithBag(101); }, false);
    whole(
        "a_bag_of_100000", [] { return WithBag(100'000); }, false);
    whole("a_helmet_in_the_boots_slot", WithHelmetInTheBootsSlot, false);
    add("item.id", "\"0f8e2b4c-1d3a-4e5f-8a9b-0c1d2e3f4a5b\"");
    add("item.id", "\"\"");
    add("item.id", "\"0f8e2b4c-1d3a-4e5f-8a9b-0c1d2e3f4a5\"", false);
    cases.back().what = "item_id_a_digit_short";
    addMade(
        "item.id", "item_id_of_ten_megabytes", [] { return "\"" + std::string(10 << 20, 'a') + "\""; },
        false);
    // Exit records from the clock's first moment to its last: the time away comes out exact.
    struct Away {
        const char* what;
        std::string time;
        int64_t exitSeconds;  // toward the past
        const char* perMinute;
    };
    for (const auto& [what, time, exitSeconds, perMinute] : {
             Away{"exit_at_the_clocks_first_moment", EARLIEST, -9223372037, "1"},
             Away{"exit_in_1678", "1678-01-01T00:00:00+00:00", UnixSeconds(1678, 1, 1), "7"},
             Away{"exit_in_1700", "1700-01-01T00:00:00Z", UnixSeconds(1700, 1, 1), TEN_TO_400.c_str()},
             Away{"exit_in_1734", "1734-12-31T00:00:00Z", UnixSeconds(1734, 12, 31), "-1"},
             Away{"exit_in_2262", "2262-04-11T00:00:00Z", UnixSeconds(2262, 4, 11), "5"},
         }) {
        std::string record =
            R"({"ExitGameTime":")" + time + R"(","avgGold":)" + perMinute + R"(,"avgExp":0})";
        int64_t seconds = NOW - exitSeconds - (time == EARLIEST ? 1 : 0);
        std::string rateText = perMinute;
        cases.push_back({what, [=] {
                             OutsideCase away{"", WithMember("playerGold", "0"), true, "playerGold", ""};
                             away.exitRecord = record;
                             BigInt rate;
                             BigInt::TryParse(rateText, rate);
                             away.paid = seconds > 0 ? BigInt(static_cast<long long>(seconds / 60)) * rate
                                                     : BigInt(0);
                             away.value = away.paid.ToString();
                             return away;
                         }});
    }
    return cases;
}

// An enumeration as the document writes it, by number; anything else as its text.
std::string AsWritten(const FieldRef& field) {
    const auto* e = std::get_if<EnumField>(&field);
    return e ? std::to_string(e->get(e->target)) : FieldToText(field);
}

// The member's value in the game after loading, as the document writes it.
std::string Loaded(const std::string& member) {
    if (member.starts_with("item.")) {
        EquipmentPtr worn = Player::GetEquipmentByEquipmentType(EquipmentType::Helmet);
        const RecordField<Equipment>* field = FindField(Equipment::Fields(), member.substr(5));
        return worn && field ? AsWritten(field->at(*worn)) : "(none)";
    }
    for (const StaticFields* table : StaticFields::All()) {
        if (const FieldRef* field = table->Find(member)) {
            return AsWritten(*field);
        }
    }
    return "(none)";
}

class OutsideSave : public SaveFixture, public testing::WithParamInterface<OutsideCaseMaker> {};

TEST_P(OutsideSave, ASaveAtTheEdgeLoadsOrIsRefusedAndTheFightGoesOn) {
    const OutsideCase c = GetParam().make();
    services.accounts.signedIn = Named("u1", "甲");
    services.prefs.values["u1"] = c.document;
    if (!c.exitRecord.empty()) {
        services.prefs.values["Timeu1"] = c.exitRecord;
    }
    Start();
    bool refused = std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.starts_with("error: 存档无法读取(u1)");
    });
    EXPECT_EQ(refused, !c.loads);
    if (c.loads && !c.member.empty() && std::all_of(c.value.begin(), c.value.end(), [](char ch) {
            return std::isdigit(static_cast<unsigned char>(ch)) || ch == '-';
        })) {
        EXPECT_EQ(Loaded(c.member), c.value) << "read back as written";
    }
    if (!c.exitRecord.empty()) {
        EXPECT_EQ(Player::playerGold, c.paid);
    }
    BattleSystem* battle = BattleSystem::instance;
    ASSERT_NE(battle, nullptr);
    // A kill, a monster attack, the attack-speed buttons, then both sides' attacks at the intervals
    // the buttons left, a minute of earnings and an autosave, all due in one frame.
    battle->currentMonster->currentHealth = 0;
    battle->Wjgj();
    battle->monsterAttackTimer = battle->monsterAttackInterval;
    Frames(1);
    Click("increaseAttackSpeedButton");
    Click("decreaseAttackSpeedButton");
    battle->playerAttackTimer = battle->playerAttackInterval;
    battle->monsterAttackTimer = battle->monsterAttackInterval;
    battle->minuteTimer = BattleSystem::minuteInterval;
    Save().saveTimer = Save().saveInterval;
    size_t autosaves = std::count(log.begin(), log.end(), "info: 游戏已自动保存");
    Frames(1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "info: 游戏已自动保存"), autosaves + 1)
        << "the autosave came";
    EXPECT_TRUE(std::isfinite(battle->playerAttackInterval) && battle->playerAttackInterval > 0);
    EXPECT_TRUE(std::isfinite(battle->monsterAttackInterval) && battle->monsterAttackInterval > 0);
    if (EquipmentUI* screen = EquipmentUI::Instance) {
        screen->UpdateUI();
        screen->DisassembleAll();
    }
    EXPECT_NE(BattleSystem::instance->currentMonster, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Edges, OutsideSave, testing::ValuesIn(Cases()), NameFromWhat());

TEST(OutsideGiftCodes, NumbersAtTheEdgesOfEveryRewardAddUpWithoutWrappingRound) {
    ResetGameState();
    for (const char* name :
         {"金币", "升星石", "攻速最大倍率", "装备掉落系数", "套装掉落系数", "副属性掉落系数", "全掉落系数"}) {
        for (const char* number :
             {"2147483647", "2147483647", "-2147483648", "-2147483648", "-2147483648", "0"}) {
            CDKClientMgr::ResultResolving(std::string(R"({"success":true,"content_obj":[{"name":")") + name +
                                          R"(","number":)" + number + R"(}],"error":0})");
        }
    }
    EXPECT_EQ(BattleSystem::attackSpeedMultiplierMax, std::numeric_limits<int32_t>::min());
    EXPECT_TRUE(std::isfinite(Monster::zbxs));
    EXPECT_EQ(Player::playerGold, BigInt(2147483647) * 2 - BigInt(2147483648LL) * 3);
}

}  // namespace
