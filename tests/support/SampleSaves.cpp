/*
 * Builds each save by filling a GameData and writing it with GameDataJson, so the text has the
 * form the game's own writer gives it. Fields that are not set here keep their defaults. SignedIn
 * is separate from the builders: it puts any such text into a store under the identifier of a
 * local account.
 */
#include "support/SampleSaves.h"

#include <fmt/format.h>

#include <memory>

#include "core/Prefs.h"
#include "equipment/Equipment.h"
#include "platform/LocalAccounts.h"
#include "save/GameData.h"
#include "save/GameDataJson.h"

namespace {
// The stats follow from the level alone, and the rarity is only recorded: level 12 gives health
// 1080, defense 120 and attack 360.
EquipmentPtr Item(EquipmentType type, EquipmentRarity rarity, int level) {
    auto item = std::make_shared<Equipment>();
    // An identifier of the game's own form (a UUID), told apart by the slot and the level.
    item->id = fmt::format("5a3b1e00-0000-4000-8000-{:06x}{:06x}", static_cast<int>(type), level);
    item->type = type;
    item->rarity = rarity;
    item->level = level;
    item->health = 90 * level;
    item->defense = 10 * level;
    item->attack = 30 * level;
    return item;
}
}  // namespace

std::string SampleSaves::MidGame() {
    GameData data;
    data.playerLevel = 30;
    data.playerExp = 1200;
    data.playerMaxExp = 30000;
    data.playerGold = 250000;
    data.palayerstar = 6;
    data.strength = 20;
    data.vitality = 5;
    data.endurance = 4;
    data.monsterType = "Gold";
    data.monsterRank = "Warrior";
    data.zbxs = 25;
    data.attackSpeedMultiplierMax = 3;
    data.attackSpeedMultiplier = 2;
    data.filters.autoDisassembleCommon = true;
    data.filters.autoDisassembleUncommon = true;
    data.filters.autoDisassembleNoSideEffects = true;
    auto helmet = Item(EquipmentType::Helmet, EquipmentRarity::Rare, 12);
    helmet->isSetItem = true;
    helmet->setType = MonsterType::Gold;
    auto chest = Item(EquipmentType::Chestplate, EquipmentRarity::Epic, 15);
    chest->subAttribute = EquipmentAttributeType::LifeSteal;
    chest->LifeSteal = 8;
    chest->upgradeLevel = 3;
    data.equippedItems[EquipmentType::Helmet] = helmet;
    data.equippedItems[EquipmentType::Chestplate] = chest;
    data.equippedItems[EquipmentType::Boots] = Item(EquipmentType::Boots, EquipmentRarity::Superior, 9);
    // The remainders spread types, rarities and locks over the bag while the level climbs from 5
    // to 34. For i = 7 the item has type 1, rarity 5 and level 12, is unlocked and has
    // CriticalStrike 1.
    for (int i = 0; i < 30; ++i) {
        auto item = Item(static_cast<EquipmentType>(i % 6), static_cast<EquipmentRarity>(2 + i % 4), 5 + i);
        item->isLock = i % 3 == 0;
        item->CriticalStrike = i % 2;
        data.inventory.push_back(item);
    }
    return GameDataJson::Write(data);
}

std::string SampleSaves::FillingBag() {
    GameData data;
    data.playerLevel = 20;
    data.playerMaxExp = 40000;
    data.playerGold = 5000;
    data.strength = 10;
    data.monsterType = "Normal";
    data.monsterRank = "Minion";
    data.filters.autoDisassembleCommon = true;
    for (int i = 0; i < 90; ++i) {
        auto item = std::make_shared<Equipment>();
        // The one filter switched on names Common finds, while these are Uncommon and locked;
        // their other fields keep Equipment's defaults.
        item->rarity = EquipmentRarity::Uncommon;
        item->isLock = true;
        data.inventory.push_back(item);
    }
    return GameDataJson::Write(data);
}

std::string SampleSaves::Losing() {
    GameData data;
    data.playerLevel = 3;
    data.playerMaxExp = 3000;
    data.monsterType = "Normal";
    data.monsterRank = "Minion";
    auto helmet = std::make_shared<Equipment>();
    helmet->type = EquipmentType::Helmet;
    helmet->defense = -100;
    data.equippedItems[EquipmentType::Helmet] = helmet;
    return GameDataJson::Write(data);
}

std::string SampleSaves::SignedIn(Prefs& store, const std::string& name,
                                  const std::optional<std::string>& save) {
    std::string error;
    // Signing in comes first because the account's unionId is the key the save goes under. If it
    // fails, the answer is an empty string and no save is written.
    std::optional<Account> account = LocalAccounts(store, nullptr).SignInAs(name, error);
    if (!account) {
        return {};
    }
    if (save) {
        store.SetString(account->unionId, *save);
    }
    store.Save();
    return account->unionId;
}
