#include "save/GameData.h"

namespace {
template <auto Member>
constexpr SavedMember Saved(std::string_view name) {
    return {name, [](GameData& data) -> SavedRef {
                auto& member = data.*Member;
                using T = std::remove_reference_t<decltype(member)>;
                if constexpr (std::is_same_v<T, std::vector<EquipmentPtr>> ||
                              std::is_same_v<T, std::map<EquipmentType, EquipmentPtr>>) {
                    return &member;
                } else {
                    return RefTo(member);
                }
            }};
}
}  // namespace

std::span<const SavedMember> GameData::Fields() {
    static const SavedMember fields[] = {
        Saved<&GameData::playerLevel>("playerLevel"),
        Saved<&GameData::playerExp>("playerExp"),
        Saved<&GameData::playerMaxExp>("playerMaxExp"),
        Saved<&GameData::playerGold>("playerGold"),
        Saved<&GameData::palayerstar>("palayerstar"),
        Saved<&GameData::inventory>("inventory"),
        Saved<&GameData::equippedItems>("equippedItems"),
        Saved<&GameData::availableStatPoints>("availableStatPoints"),
        Saved<&GameData::strength>("strength"),
        Saved<&GameData::vitality>("vitality"),
        Saved<&GameData::endurance>("endurance"),
        Saved<&GameData::monsterLevel>("monsterLevel"),
        Saved<&GameData::monsterType>("monsterType"),
        Saved<&GameData::monsterRank>("monsterRank"),
        Saved<&GameData::zbxs>("zbxs"),
        Saved<&GameData::tzxs>("tzxs"),
        Saved<&GameData::fsxxs>("fsxxs"),
        Saved<&GameData::Dlxs>("Dlxs"),
        Saved<&GameData::attackSpeedMultiplierMax>("attackSpeedMultiplierMax"),
        Saved<&GameData::attackSpeedMultiplier>("attackSpeedMultiplier"),
        Saved<&GameData::autoDisassembleNonSet>("autoDisassembleNonSet"),
        Saved<&GameData::autoDisassembleNoSideEffects>("autoDisassembleNoSideEffects"),
        Saved<&GameData::autoDisassembleCommon>("autoDisassembleCommon"),
        Saved<&GameData::autoDisassembleUncommon>("autoDisassembleUncommon"),
        Saved<&GameData::autoDisassembleSuperior>("autoDisassembleSuperior"),
        Saved<&GameData::autoDisassembleRare>("autoDisassembleRare"),
        Saved<&GameData::autoDisassembleEpic>("autoDisassembleEpic"),
        Saved<&GameData::autoDisassembleLegendary>("autoDisassembleLegendary"),
        Saved<&GameData::lastOnlineTime>("lastOnlineTime"),
        Saved<&GameData::offlineBattle>("offlineBattle"),
    };
    return fields;
}
