#include <fmt/format.h>

#include <cstdint>
#include <random>

#include "core/Format.h"
#include "core/Log.h"
#include "core/Random.h"
#include "equipment/Equipment.h"
#include "monster/Monster.h"

namespace {

// Which chance a rank rolls against and the two rarities it can give.
struct RarityRoll {
    float chance;
    EquipmentRarity lower;  // when the split draw is below 0.7
    EquipmentRarity higher;
};

RarityRoll RarityRollOf(MonsterRank rank) {
    using R = EquipmentRarity;
    switch (rank) {
        case MonsterRank::Minion:
            return {Monster::commondl, R::Common, R::Common};
        case MonsterRank::Warrior:
            return {Monster::uncommondl, R::Common, R::Uncommon};
        case MonsterRank::Commander:
            return {Monster::superiordl, R::Uncommon, R::Superior};
        case MonsterRank::Monarch:
            return {Monster::raredl, R::Superior, R::Rare};
        case MonsterRank::Emperor:
            return {Monster::epicdl, R::Rare, R::Epic};
        case MonsterRank::God:
            return {Monster::legendarydl, R::Epic, R::Legendary};
        case MonsterRank::Supergod:
            return {Monster::transcendendl, R::Legendary, R::Transcendent};
    }
    return {0, R::Common, R::Common};
}

// A random (version 4) identifier in lower case. Its bits come from a generator of its own, seeded
// once from the system, so that naming a find neither asks the system for randomness at every kill
// nor takes a draw from the engine's own randomness.
std::string NewUuid() {
    static std::mt19937_64 bits{(static_cast<uint64_t>(std::random_device{}()) << 32) ^
                                std::random_device{}()};
    uint64_t high = bits();
    uint64_t low = bits();
    high = (high & ~0xF000ULL) | 0x4000ULL;                // version 4
    low = (low & ~(0xC000ULL << 48)) | (0x8000ULL << 48);  // the RFC 4122 variant
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF,
                       high & 0xFFFF, low >> 48, low & 0xFFFFFFFFFFFFULL);
}

// A side attribute is worth a multiple of the rarity number, so a Common item's is 0.
void RollSideAttribute(Equipment& item) {
    item.subAttribute = static_cast<EquipmentAttributeType>(Random::Range(0, 6));
    Log::Info(Format("副属性:{0} 装备稀有度枚举：{1}", item.subAttribute, item.rarity));
    BigInt rarity = static_cast<int32_t>(item.rarity);
    switch (item.subAttribute) {
        case EquipmentAttributeType::PierceArmor:
            item.PierceArmor = rarity * 5;
            break;
        case EquipmentAttributeType::ExtraDamage:
            item.ExtraDamage = rarity * 1;
            break;
        case EquipmentAttributeType::LifeSteal:
            item.LifeSteal = rarity * 5;
            break;
        case EquipmentAttributeType::ThornsDamage:
            item.ThornsDamage = rarity * 3;
            break;
        case EquipmentAttributeType::DamageReduction:
            item.DamageReduction = rarity * 3;
            break;
        case EquipmentAttributeType::CriticalStrike:
            item.CriticalStrike = rarity * 5;
            break;
    }
}

}  // namespace

// Every step draws from the engine's randomness in a fixed order, which keeps a seeded run repeatable.
std::shared_ptr<Equipment> Monster::DropEquipment() const {
    Gailv();
    Log::Info("rank:" + EnumToString(rank));

    RarityRoll roll = RarityRollOf(rank);
    EquipmentRarity rarity = EquipmentRarity::Common;
    int dropFlag = 0;
    if (Random::Value() < roll.chance) {
        dropFlag = 1;
        if (rank != MonsterRank::Minion) {
            rarity = static_cast<double>(Random::Value()) < 0.7 ? roll.lower : roll.higher;
        }
    }
    if (static_cast<float>(dropFlag) < Random::Value()) {
        return nullptr;
    }

    auto item = std::make_shared<Equipment>();
    item->id = NewUuid();
    item->type = static_cast<EquipmentType>(Random::Range(0, 6));
    item->rarity = rarity;
    item->level = level;
    item->isSetItem = Random::Value() < chestplatedl1;
    if (item->isSetItem) {
        item->setType = type;
    }
    item->health = BigInt(Random::Range(5, 10)) * level;
    item->defense = BigInt(Random::Range(1, 2)) * level;
    item->attack = BigInt(Random::Range(2, 4)) * level;
    if (Random::Value() < chestplatedl) {
        RollSideAttribute(*item);
    }
    return item;
}
