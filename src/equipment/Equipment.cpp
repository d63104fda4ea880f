/*
 * Derives what an item shows from the members it stores. GetStats multiplies the three main stats
 * by one common scale and passes the six side values through unchanged. The set description takes
 * its texts from a table here and its numbers from SetBonus, joined by stat label, so both sides
 * must use the same labels. Fields lists the stored members by name, and the remaining functions
 * turn a slot or rarity into a name or colour, with a fallback for values they don't list.
 */
#include "equipment/Equipment.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/Format.h"
#include "equipment/SetBonus.h"

namespace {

// (rarity number + 1)^4: 1 for Common up to 2401 for Transcendent.
BigInt RarityFactor(EquipmentRarity rarity) {
    // The added one keeps Common, whose number is 0, from wiping out the stats. Rare is number 3,
    // so its factor is 4^4 = 256.
    return BigInt(std::pow(static_cast<double>(rarity) + 1, 4));
}

// One line of a set's description: the text and the bonus entry it shows at {0}.
struct DescriptionLine {
    // Holds a {0} that Format fills with the bonus value; the first two lines of a set end in a
    // line break, the last does not.
    std::string_view text;
    std::string_view label;
};

struct SetDescription {
    MonsterType set;
    std::array<DescriptionLine, 3> lines;  // at two, four and six pieces
};

// Each label has to be one that SetBonus::GetSetBonus returns for that set at that number of
// pieces; with any other label the line would show 0. A set without an entry here gets an empty
// description.
constexpr std::array<SetDescription, 6> SET_DESCRIPTIONS{{
    {MonsterType::Normal,
     {{{"2件：{0}防御加成\n", Equipment::DEFENSE},
       {"4件：{0}生命加成\n", Equipment::HEALTH},
       {"6件：{0}攻击加成", Equipment::ATTACK}}}},
    {MonsterType::Gold,
     {{{"2件：{0}%金币加成\n", SetBonus::GOLD},
       {"4件：{0}%金币加成\n", SetBonus::GOLD},
       {"6件：{0}%金币加成", SetBonus::GOLD}}}},
    {MonsterType::Exp,
     {{{"2件：{0}%经验加成\n", SetBonus::EXP},
       {"4件：{0}%经验加成\n", SetBonus::EXP},
       {"6件：{0}%经验加成", SetBonus::EXP}}}},
    {MonsterType::Damage,
     {{{"2件：{0}%吸血加成\n", Equipment::LIFE_STEAL},
       {"4件：{0}%吸血加成\n", Equipment::LIFE_STEAL},
       {"6件：{0}%吸血加成", Equipment::LIFE_STEAL}}}},
    {MonsterType::Defense,
     {{{"2件：{0}%反伤加成\n", Equipment::THORNS_DAMAGE},
       {"4件：{0}%反伤加成\n", Equipment::THORNS_DAMAGE},
       {"6件：{0}%反伤加成", Equipment::THORNS_DAMAGE}}}},
    {MonsterType::Health,
     {{{"2件：{0}%额外伤害加成\n", Equipment::EXTRA_DAMAGE},
       {"4件：{0}%额外伤害加成\n", Equipment::EXTRA_DAMAGE},
       {"6件：{0}%额外伤害加成", Equipment::EXTRA_DAMAGE}}}},
}};

// Finds the first entry with this label, comparing the text itself. A missing label counts as 0
// rather than as an error.
BigInt ValueOf(const StatList& stats, std::string_view label) {
    auto found =
        std::find_if(stats.begin(), stats.end(), [&](const auto& entry) { return entry.first == label; });
    return found == stats.end() ? BigInt(0) : found->second;
}

}  // namespace

StatList Equipment::GetStats() const {
    // Each level has one added, so an item without stars or upgrades keeps its rarity-scaled stats
    // instead of dropping to 0. A Rare item with one star level and two upgrades gets 2 * 256 * 3
    // = 1536, which turns a stored attack of 10 into 15360.
    BigInt scale = (ascendinglevel + 1) * RarityFactor(rarity) * (upgradeLevel + 1);
    return {
        {HEALTH, health * scale},      {DEFENSE, defense * scale},          {ATTACK, attack * scale},
        {PIERCE_ARMOR, PierceArmor},   {EXTRA_DAMAGE, ExtraDamage},         {LIFE_STEAL, LifeSteal},
        {THORNS_DAMAGE, ThornsDamage}, {DAMAGE_REDUCTION, DamageReduction}, {CRITICAL_STRIKE, CriticalStrike},
    };
}

std::span<const RecordField<Equipment>> Equipment::Fields() {
    // Static, so the returned span still points at live entries after the call; the table is built
    // once, at the first call.
    static const RecordField<Equipment> fields[] = {
        FieldOf<&Equipment::id>("id"),
        FieldOf<&Equipment::type>("type"),
        FieldOf<&Equipment::rarity>("rarity"),
        FieldOf<&Equipment::isLock>("isLock"),
        FieldOf<&Equipment::level>("level"),
        FieldOf<&Equipment::isSetItem>("isSetItem"),
        FieldOf<&Equipment::setType>("setType"),
        FieldOf<&Equipment::_health>("_health"),
        FieldOf<&Equipment::health>("health"),
        FieldOf<&Equipment::defense>("defense"),
        FieldOf<&Equipment::attack>("attack"),
        FieldOf<&Equipment::subAttribute>("subAttribute"),
        FieldOf<&Equipment::PierceArmor>("PierceArmor"),
        FieldOf<&Equipment::ExtraDamage>("ExtraDamage"),
        FieldOf<&Equipment::LifeSteal>("LifeSteal"),
        FieldOf<&Equipment::ThornsDamage>("ThornsDamage"),
        FieldOf<&Equipment::DamageReduction>("DamageReduction"),
        FieldOf<&Equipment::CriticalStrike>("CriticalStrike"),
        FieldOf<&Equipment::upgradeLevel>("upgradeLevel"),
        FieldOf<&Equipment::ascendinglevel>("ascendinglevel"),
        FieldOf<&Equipment::ascendinglevelMax>("ascendinglevelMax"),
    };
    return fields;
}

std::string_view Equipment::GetSetTypeNameByMonsterType() const {
    return SetBonus::GetSetTypeNameByMonsterType(setType);
}

// Works from setType alone and does not look at isSetItem, so a caller that wants the text only
// for set items has to check that itself.
std::string Equipment::GetSetTypeInfoByMonsterType() const {
    auto found = std::find_if(SET_DESCRIPTIONS.begin(), SET_DESCRIPTIONS.end(),
                              [&](const SetDescription& description) { return description.set == setType; });
    if (found == SET_DESCRIPTIONS.end()) {
        return "";
    }
    std::string text;
    int pieces = 2;
    for (const DescriptionLine& line : found->lines) {
        // Each line shows the total at that number of pieces, not the step from the line before.
        // For a Gold set at Common the three lines read 20, 50 and 100 percent; at Rare they read
        // 80, 200 and 400.
        text += Format(line.text, ValueOf(SetBonus::GetSetBonus(setType, pieces, rarity), line.label));
        pieces += 2;
    }
    return text;
}

std::string_view Equipment::GetNameByEquipmentType(EquipmentType slot) {
    switch (slot) {
        case EquipmentType::Helmet:
            return "头盔";
        case EquipmentType::Necklace:
            return "项链";
        case EquipmentType::Gloves:
            return "手套";
        case EquipmentType::Chestplate:
            return "胸甲";
        case EquipmentType::Leggings:
            return "腿甲";
        case EquipmentType::Boots:
            return "鞋子";
    }
    // Reached only by a value that has no case above, such as a number cast to the enum. Without a
    // default case, compilers can warn when a new slot has no name here.
    return "None";
}

std::string_view Equipment::GetNameByEquipmentRarity(EquipmentRarity value) {
    switch (value) {
        case EquipmentRarity::Common:
            return "普通";
        case EquipmentRarity::Uncommon:
            return "优秀";
        case EquipmentRarity::Superior:
            return "精良";
        case EquipmentRarity::Rare:
            return "稀有";
        case EquipmentRarity::Epic:
            return "史诗";
        case EquipmentRarity::Legendary:
            return "传说";
        case EquipmentRarity::Transcendent:
            return "超神";
    }
    // As with the slots, this catches values without a case; a new rarity also needs a colour
    // below, or it shows as grey.
    return "None";
}

Color Equipment::GetColorByEquipmentRarity(EquipmentRarity value) {
    switch (value) {
        case EquipmentRarity::Common:
            return Color::black;
        case EquipmentRarity::Uncommon:
            return Color::green;
        case EquipmentRarity::Superior:
            return Color::blue;
        case EquipmentRarity::Rare:
            return Color::cyan;
        case EquipmentRarity::Epic:
            return Color::magenta;
        case EquipmentRarity::Legendary:
            return Color(1, 0.730062f, 0, 1);
        case EquipmentRarity::Transcendent:
            return Color::red;
    }
    return Color::grey;
}
