// Numbers a save document or a gift code brings from outside, at the edges of their kinds, through
// a sign-in and every kind of frame: the game keeps fighting and never reaches undefined behaviour
// (the sanitizer build stops on any, float-to-integer overflow included).
#include "SaveFixture.h"

#include <cmath>
#include <limits>

#include "account/CDKClientMgr.h"
#include "equipment/Equipment.h"
#include "save/GameData.h"
#include "save/GameDataJson.h"
#include "screens/EquipmentUI.h"
#include "support/CaseName.h"

namespace {

const std::string TEN_TO_400 = "1" + std::string(400, '0');

struct OutsideCase {
    std::string what;
    std::string member;  // of the save document, or "item." + a member of a worn and a carried item
    std::string value;   // as the document writes it
};

std::vector<OutsideCase> Cases() {
    const std::vector<std::string> integers = {"0",          "-1",          "2147483647", "-2147483648",
                                               "9223372036854775807", "-9223372036854775808"};
    std::vector<OutsideCase> cases;
    auto add = [&](const std::string& member, const std::string& value) {
        std::string shown = value.size() > 30 ? "ten_to_400" : value;
        if (value.find('-') != std::string::npos) {
            shown = "minus_" + shown;
        }
        cases.push_back({CaseName(member, shown), member, value});
    };
    for (const char* member : {"playerLevel", "playerExp", "playerMaxExp", "playerGold", "palayerstar",
                               "availableStatPoints", "strength", "vitality", "endurance", "item.level",
                               "item.health", "item.attack", "item.defense", "item.upgradeLevel",
                               "item.ascendinglevel", "item.LifeSteal", "item.CriticalStrike", "item.ThornsDamage"}) {
        for (const std::string& value : integers) {
            add(member, value);
        }
        add(member, TEN_TO_400);
        add(member, "-" + TEN_TO_400);
    }
    for (const char* member : {"zbxs", "tzxs", "fsxxs", "Dlxs", "item._health"}) {
        for (const char* value : {"0.0", "-1.0", "3.4028235e+38", "-3.4028235e+38", "1e+39", "\"NaN\"",
                                  "\"Infinity\"", "\"-Infinity\""}) {
            add(member, value);
        }
    }
    for (const char* member : {"attackSpeedMultiplier", "attackSpeedMultiplierMax", "item.type", "item.rarity",
                               "item.setType", "item.subAttribute"}) {
        for (const char* value : {"0", "-1", "2147483647", "-2147483648", "99"}) {
            add(member, value);
        }
    }
    return cases;
}

// A save with a worn helmet and a carried item, one member set to the case's value.
std::string Document(const OutsideCase& c) {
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
    std::string text = GameDataJson::Write(data);
    bool item = c.member.starts_with("item.");
    std::string name = "\"" + (item ? c.member.substr(5) : c.member) + "\":";
    for (size_t at = text.find(name); at != std::string::npos; at = item ? text.find(name, at + 1) : std::string::npos) {
        size_t start = at + name.size();
        size_t end = text.find_first_of(",}", start);
        text.replace(start, end - start, c.value);
    }
    return text;
}

class OutsideSave : public SaveFixture, public testing::WithParamInterface<OutsideCase> {};

TEST_P(OutsideSave, ASaveAtTheEdgeLoadsAndTheFightGoesOn) {
    services.accounts.signedIn = Named("u1", "甲");
    services.prefs.values["u1"] = Document(GetParam());
    Start();
    BattleSystem* battle = BattleSystem::instance;
    ASSERT_NE(battle, nullptr);
    // A kill, a monster attack, the attack-speed buttons, a minute of earnings, an autosave.
    battle->currentMonster->currentHealth = 0;
    battle->Wjgj();
    battle->monsterAttackTimer = battle->monsterAttackInterval;
    Frames(1);
    Click("increaseAttackSpeedButton");
    Click("decreaseAttackSpeedButton");
    battle->minuteTimer = BattleSystem::minuteInterval;
    Frames(11 * 60);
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
    for (const char* name : {"金币", "升星石", "攻速最大倍率", "装备掉落系数", "套装掉落系数", "副属性掉落系数", "全掉落系数"}) {
        for (const char* number : {"2147483647", "2147483647", "-2147483648", "-2147483648", "-2147483648", "0"}) {
            CDKClientMgr::ResultResolving(std::string(R"({"success":true,"content_obj":[{"name":")") + name +
                                          R"(","number":)" + number + R"(}],"error":0})");
        }
    }
    EXPECT_EQ(BattleSystem::attackSpeedMultiplierMax, std::numeric_limits<int32_t>::min());
    EXPECT_TRUE(std::isfinite(Monster::zbxs));
    EXPECT_EQ(Player::playerGold, BigInt(2147483647) * 2 - BigInt(2147483648LL) * 3);
}

}  // namespace
