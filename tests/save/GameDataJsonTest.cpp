/*
 * Checks that GameDataJson turns a GameData record into one exact JSON text and back, and that it
 * refuses malformed or out-of-range documents. FreshSave and Helmet build the records, Write gives
 * the text, and Read fills a record or returns false with a reason that names the place. Written
 * text is compared literally, so a change in member order or number form shows up here. The form
 * of Write that reuses a buffer and an ItemTexts has to give the same document as the plain one. A
 * refused document must leave the target record as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/JsonValue.h"
#include "equipment/Equipment.h"
#include "save/GameData.h"
#include "save/GameDataJson.h"
#include "save/ItemTexts.h"

namespace {

// What the game saves for a player who has done nothing yet.
GameData FreshSave() {
    // Members left out keep GameData's own defaults, which the exact text below relies on:
    // playerMaxExp would be 0 without its line, while attackSpeedMultiplierMax is already 2.
    GameData data;
    data.playerLevel = 1;
    data.playerMaxExp = 1000;
    data.monsterLevel = 1;
    data.monsterType = "Normal";
    data.monsterRank = "Minion";
    data.attackSpeedMultiplier = 1;
    return data;
}

// A new object comes back from each call, so a test can change one item without touching the
// others. The type is Helmet, so a matching item for another slot needs its type changed.
EquipmentPtr Helmet() {
    auto item = std::make_shared<Equipment>();
    item->id = "0f8e2b4c-1d3a-4e5f-8a9b-0c1d2e3f4a5b";
    item->type = EquipmentType::Helmet;
    item->rarity = EquipmentRarity::Legendary;
    item->isLock = true;
    item->level = 12;
    item->isSetItem = true;
    item->setType = MonsterType::Gold;
    item->_health = 0.5;
    item->health = 60;
    item->defense = 12;
    item->attack = 24;
    item->subAttribute = EquipmentAttributeType::LifeSteal;
    item->LifeSteal = 3;
    item->upgradeLevel = 2;
    item->ascendinglevel = 1;
    return item;
}

TEST(SaveDocument, AFreshPlayerIsWrittenExactly) {
    GameData data = FreshSave();
    // The whole text is compared, so order counts as well as values. A float zero reads 0.0 where
    // an integer zero reads 0, and an unset lastOnlineTime is null.
    EXPECT_EQ(GameDataJson::Write(data),
              R"({"playerLevel":1,"playerExp":0,"playerMaxExp":1000,"playerGold":0,"palayerstar":0,)"
              R"("inventory":[],"equippedItems":{},"availableStatPoints":0,"strength":0,"vitality":0,)"
              R"("endurance":0,"monsterLevel":1,"monsterType":"Normal","monsterRank":"Minion","zbxs":0.0,)"
              R"("tzxs":0.0,"fsxxs":0.0,"Dlxs":0.0,"attackSpeedMultiplierMax":2,"attackSpeedMultiplier":1,)"
              R"("autoDisassembleNonSet":false,"autoDisassembleNoSideEffects":false,)"
              R"("autoDisassembleCommon":false,"autoDisassembleUncommon":false,)"
              R"("autoDisassembleSuperior":false,"autoDisassembleRare":false,"autoDisassembleEpic":false,)"
              R"("autoDisassembleLegendary":false,"lastOnlineTime":null,"offlineBattle":false})");
}

TEST(SaveDocument, AnItemIsWrittenWithItsNumbersAndItsTwoNames) {
    GameData data = FreshSave();
    data.equippedItems[EquipmentType::Helmet] = Helmet();
    std::string text = GameDataJson::Write(data);
    // Slots are keyed by name, while enumerations inside the item are numbers: Helmet is 0,
    // Legendary 5, Gold 1, LifeSteal 2. The closing braces at the end pin the two derived names as
    // the item's last members.
    EXPECT_NE(text.find(R"("equippedItems":{"Helmet":{"id":"0f8e2b4c-1d3a-4e5f-8a9b-0c1d2e3f4a5b","type":0,)"
                        R"("rarity":5,"isLock":true,"level":12,"isSetItem":true,"setType":1,"_health":0.5,)"
                        R"("health":60,"defense":12,"attack":24,"subAttribute":2,"PierceArmor":0,)"
                        R"("ExtraDamage":0,"LifeSteal":3,"ThornsDamage":0,"DamageReduction":0,)"
                        R"("CriticalStrike":0,"upgradeLevel":2,"ascendinglevel":1,"ascendinglevelMax":5,)"
                        R"("GetNameByEquipmentRarity":"传说","GetSetTypeNameByMonsterType":"金币套装"}})"),
              std::string::npos)
        << text;
}

// An autosave writes into the same buffer each time and reuses the text of each item as it was:
// whatever changed since, the document is the one a first write makes.
TEST(SaveDocument, ARewriteIntoTheSameBufferWithItsItemsKeptIsTheSameDocument) {
    GameData data = FreshSave();
    for (int i = 0; i < 20; ++i) {
        EquipmentPtr item = Helmet();
        item->level = i;
        item->id = "item \"" + std::to_string(i) + "\"\n";  // an escape in every text
        data.inventory.push_back(item);
    }
    data.equippedItems[EquipmentType::Boots] = Helmet();
    std::string buffer = std::string(100000, 'x');  // left by a longer document
    ItemTexts items;
    auto rewrite = [&](const char* what) {
        // The buffer and the item texts live on across calls, while the plain Write on the next
        // line starts from nothing, so a stale text or leftover characters make the two differ.
        GameDataJson::Write(data, buffer, items);
        EXPECT_EQ(buffer, GameDataJson::Write(data)) << what;
    };
    rewrite("a first write");
    rewrite("nothing changed");
    data.inventory[3]->upgradeLevel = 7;
    // NaN is unequal even to itself, so this covers the value for which a plain comparison can
    // never find an item unchanged.
    data.inventory[5]->_health = std::nan("");
    rewrite("items changed in place");
    // Removing the first item shifts the rest down by one, and the swap below moves two more, so a
    // kept text has to follow its item and not its position.
    data.inventory.erase(data.inventory.begin());
    data.inventory.push_back(Helmet());
    std::swap(data.inventory[0], data.inventory[9]);
    rewrite("items gone, come and moved");
    *data.equippedItems[EquipmentType::Boots] = *data.inventory[2];
    data.playerGold = BigInt::Pow(10, 60);
    rewrite("a worn item now like a carried one, and gold far beyond 64 bits");
    data.inventory.clear();
    rewrite("an empty bag");
}

TEST(SaveDocument, EveryMemberSurvivesARoundTripAtAnySize) {
    GameData data = FreshSave();
    BigInt gold;
    ASSERT_TRUE(BigInt::TryParse("-" + std::string(200, '7'), gold));
    data.playerGold = gold;
    data.playerExp = BigInt::Pow(10, 30);
    data.palayerstar = 9;
    data.availableStatPoints = 4;
    data.strength = 1;
    data.vitality = 2;
    data.endurance = 3;
    data.monsterType = "Wind";
    data.monsterRank = "Emperor";
    // These cover the ways a float is written: 0.1f as the short 0.1 and not the digits of its
    // exact binary value, 1e20f with an exponent, and infinity as a quoted string because JSON has
    // no number for it.
    data.zbxs = 0.1f;
    data.tzxs = 1e20f;
    data.fsxxs = -2.5f;
    data.Dlxs = std::numeric_limits<float>::infinity();
    data.attackSpeedMultiplierMax = 2147483647;
    data.attackSpeedMultiplier = -1;
    data.filters.autoDisassembleCommon = true;
    data.filters.autoDisassembleLegendary = true;
    for (int i = 0; i < 100; ++i) {
        EquipmentPtr item = Helmet();
        item->level = i;
        // Cycles through the seven rarities, 0 to 6; the hundred items exactly fill the largest
        // bag the reader accepts.
        item->rarity = static_cast<EquipmentRarity>(i % 7);
        data.inventory.push_back(item);
    }
    data.equippedItems[EquipmentType::Boots] = Helmet();
    // The reader refuses a worn item whose type differs from its slot, so a Helmet under Boots
    // would fail to load.
    data.equippedItems[EquipmentType::Boots]->type = EquipmentType::Boots;

    std::string text = GameDataJson::Write(data);
    EXPECT_NE(text.find(R"("playerGold":-)" + std::string(200, '7') + ","), std::string::npos)
        << "a bare integer of any length";
    EXPECT_NE(text.find(R"("zbxs":0.1,"tzxs":1e+20,"fsxxs":-2.5,"Dlxs":"Infinity")"), std::string::npos)
        << text;

    GameData back;
    std::string error;
    ASSERT_TRUE(GameDataJson::Read(text, back, error)) << error;
    EXPECT_EQ(GameDataJson::Write(back), text);
    EXPECT_EQ(back.playerGold, gold);
    EXPECT_EQ(back.zbxs, 0.1f);
    EXPECT_TRUE(std::isinf(back.Dlxs));
    ASSERT_EQ(back.inventory.size(), 100u);
    EXPECT_EQ(back.inventory[99]->level, 99);
    EXPECT_EQ(back.equippedItems.at(EquipmentType::Boots)->type, EquipmentType::Boots);
}

TEST(SaveDocument, ReadingSkipsDerivedAndUnknownMembersAndKeepsWhatIsAbsent) {
    // A default record and not FreshSave, so an absent playerMaxExp is seen as 0 and cannot be
    // mistaken for the 1000 a fresh player has.
    GameData back;
    std::string error;
    ASSERT_TRUE(GameDataJson::Read(
        R"({"playerLevel":7,"somethingNew":[1,{"a":2}],"inventory":[{"rarity":3,"level":5,)"
        R"("GetNameByEquipmentRarity":"超神","GetSetTypeNameByMonsterType":"x","colour":"red"}]})",
        back, error))
        << error;
    EXPECT_EQ(back.playerLevel, 7);
    EXPECT_EQ(back.playerMaxExp, 0) << "absent: the record's own starting value";
    EXPECT_EQ(back.attackSpeedMultiplierMax, 2);
    ASSERT_EQ(back.inventory.size(), 1u);
    EXPECT_EQ(back.inventory[0]->rarity, EquipmentRarity::Rare);
    EXPECT_EQ(back.inventory[0]->GetNameByEquipmentRarity(), "稀有")
        << "derived from the rarity, not the text";
    EXPECT_EQ(back.inventory[0]->ascendinglevelMax, 5);
}

TEST(SaveDocument, AWornSlotGivenAsNullHoldsNothing) {
    GameData back;
    std::string error;
    ASSERT_TRUE(GameDataJson::Read(R"({"equippedItems":{"Helmet":null,"Boots":{"type":5}}})", back, error));
    // The key itself must be missing: a map entry holding a null pointer would count as 1 here.
    EXPECT_EQ(back.equippedItems.count(EquipmentType::Helmet), 0u);
    EXPECT_EQ(back.equippedItems.at(EquipmentType::Boots)->type, EquipmentType::Boots);
}

TEST(SaveDocument, TextThatIsNotASaveLeavesTheRecordAsItWas) {
    struct Case {
        const char* document;
        const char* reason;
    };
    // The reasons are fragments looked for in the full error. Types are not converted: the string
    // "1" and the fraction 1.5 both fail as integers, and 3000000000 fails because a 32-bit
    // integer ends at 2147483647. The byte 0xff can never occur in UTF-8, which gives the encoding
    // error.
    for (auto [document, reason] : {
             Case{"", "empty"},
             Case{"{\"playerLevel\":1", "Missing a comma or '}'"},
             Case{"[]", "one object"},
             Case{R"({"playerLevel":"1"})", "playerLevel: expected an integer"},
             Case{R"({"playerLevel":1.5})", "playerLevel: expected an integer"},
             Case{R"({"attackSpeedMultiplier":3000000000})", "expected a 32-bit integer"},
             Case{R"({"autoDisassembleRare":1})", "expected true or false"},
             Case{R"({"monsterType":5})", "expected a string or null"},
             Case{R"({"equippedItems":{"Hat":{}}})", "Hat: not a slot"},
             Case{R"({"inventory":[{"rarity":"Rare"}]})", "inventory: [0].rarity: expected a 32-bit integer"},
             Case{R"({"inventory":{}})", "expected an array"},
             Case{"{\"playerLevel\":1} x", "root"},
             Case{"{\"a\":\"\xff\"}", "encoding"},
         }) {
        GameData data = FreshSave();
        // Differs from the fresh record's 0, so a reader that reset the record on failure would be
        // caught.
        data.playerGold = 55;
        std::string error;
        EXPECT_FALSE(GameDataJson::Read(document, data, error)) << document;
        EXPECT_NE(error.find(reason), std::string::npos) << document << " -> " << error;
        EXPECT_EQ(data.playerGold, 55) << document;
        EXPECT_EQ(data.playerLevel, 1) << document;
    }
}

// What the game itself can never hold is no save of the game: loading it would put an item in no
// slot, or a bag that every screen and save pays for, and the next save would write what the reader
// refuses. Each is refused with the member it sits in.
TEST(SaveDocument, ValuesTheGameCannotHoldAreRefused) {
    auto carried = [](const std::string& members) { return R"({"inventory":[{)" + members + "}]}"; };
    auto worn = [](const std::string& slot, const std::string& members) {
        return R"({"equippedItems":{")" + slot + R"(":{)" + members + "}}}";
    };
    std::string bag = R"({"inventory":[{})";
    // The text starts with one item and the loop adds 100, giving 101, one above the limit.
    for (int i = 1; i < 101; ++i) {
        bag += ",{}";
    }
    bag += "]}";
    struct Case {
        std::string document;
        const char* reason;
    };
    // Several enumeration cases sit just outside the range, such as type 6 and -1 around 0 to 5.
    // The id cases cover a wrong form, one character too many, a plus sign for a hyphen, g as a
    // hexadecimal digit, and 10 << 20, or 10485760, characters.
    for (const auto& [document, reason] : {
             Case{carried(R"("type":6)"), "inventory: [0].type: expected one of the values 0 to 5"},
             Case{carried(R"("type":-1)"), "[0].type: expected one of the values 0 to 5"},
             Case{carried(R"("rarity":7)"), "[0].rarity: expected one of the values 0 to 6"},
             Case{carried(R"("setType":13)"), "[0].setType: expected one of the values 0 to 12"},
             Case{carried(R"("subAttribute":2147483647)"),
                  "[0].subAttribute: expected one of the values 0 to 5"},
             Case{worn("Boots", R"("type":99)"),
                  "equippedItems: Boots.type: expected one of the values 0 to 5"},
             Case{worn("Helmet", R"("type":5)"), "equippedItems: Helmet: a Boots item cannot be worn there"},
             Case{R"({"equippedItems":{"Helmet":{},"Helmet":{}}})", "equippedItems: Helmet: worn twice"},
             Case{bag, "inventory: 101 items, more than the bag's 100"},
             Case{carried(R"("id":"not-a-uuid")"), "inventory: [0].id: expected a UUID or null"},
             Case{carried(R"("id":"0f8e2b4c-1d3a-4e5f-8a9b-0c1d2e3f4a5b0")"), "[0].id: expected a UUID"},
             Case{carried(R"("id":"0f8e2b4c-1d3a-4e5f-8a9b+0c1d2e3f4a5b")"), "[0].id: expected a UUID"},
             Case{carried(R"("id":"0f8e2b4c-1d3a-4e5f-8a9b-0c1d2e3f4a5g")"), "[0].id: expected a UUID"},
             Case{carried(R"("id":")" + std::string(10 << 20, 'a') + "\""), "[0].id: expected a UUID"},
         }) {
        GameData data = FreshSave();
        std::string error;
        // Cuts the document to 200 characters so that a failure does not print megabytes.
        EXPECT_FALSE(GameDataJson::Read(document, data, error)) << document.substr(0, 200);
        EXPECT_NE(error.find(reason), std::string::npos) << document.substr(0, 200) << " -> " << error;
        EXPECT_TRUE(data.inventory.empty() && data.equippedItems.empty());
    }
}

TEST(SaveDocument, EveryValueTheGameCanHoldIsRead) {
    // One item here and 99 from the loop make exactly 100. The loop's items carry the last value
    // of each enumeration and one and the same id in capitals, so upper case and repeated ids are
    // both accepted.
    std::string bag = R"({"inventory":[{"id":null})";
    for (int i = 1; i < 100; ++i) {
        bag +=
            R"(,{"type":5,"rarity":6,"setType":12,"subAttribute":5,"id":"0F8E2B4C-1D3A-4E5F-8A9B-0C1D2E3F4A5B"})";
    }
    bag += R"(],"equippedItems":{"Boots":{"type":5,"id":""},"Helmet":{"type":0}}})";
    GameData data;
    std::string error;
    ASSERT_TRUE(GameDataJson::Read(bag, data, error)) << error;
    EXPECT_EQ(data.inventory.size(), 100u);
    EXPECT_EQ(data.inventory[99]->setType, MonsterType::Sky);
    EXPECT_EQ(data.equippedItems.size(), 2u);
}

// Both names are strings in every item, also where the game gives the item's set no name.
TEST(SaveDocument, AnItemWithoutASetNameIsWrittenWithAnEmptyString) {
    GameData data = FreshSave();
    EquipmentPtr item = Helmet();
    item->setType = MonsterType::Wind;
    data.inventory.push_back(item);
    std::string text = GameDataJson::Write(data);
    EXPECT_NE(text.find(R"("GetNameByEquipmentRarity":"传说","GetSetTypeNameByMonsterType":""})"),
              std::string::npos)
        << text;
}

TEST(SaveDocument, NestingDeeperThanAnySaveIsRefusedWithoutExhaustingTheStack) {
    // The brackets balance, so depth alone is the ground for refusal. They sit in the unknown
    // member x, which shows that the limit also holds for values the reader would otherwise skip.
    std::string deep = R"({"x":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    GameData data;
    std::string error;
    EXPECT_FALSE(GameDataJson::Read(deep, data, error));
    EXPECT_NE(error.find("deep"), std::string::npos) << error;
}

}  // namespace
