#include "screens/MonsterSelectionUI.h"

#include <algorithm>
#include <array>
#include <limits>

#include "battle/BattleSystem.h"
#include "core/BigInt.h"
#include "core/Button.h"
#include "core/Format.h"
#include "core/InputField.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/Text.h"
#include "screens/CachedMonsterSource.h"

namespace {
// By enumeration value.
constexpr auto TYPE_NAMES = std::to_array<std::string_view>(
    {"普通怪", "金币怪", "经验怪", "伤害怪", "防御怪", "生命怪", "岚", "雨", "雷", "雲", "霧", "晴", "大空"});
constexpr auto RANK_NAMES =
    std::to_array<std::string_view>({"奴仆级", "战将级", "统领级", "君主级", "帝王级", "神级级", "超神级"});
static_assert(TYPE_NAMES.size() == EnumCount<MonsterType>);
static_assert(RANK_NAMES.size() == EnumCount<MonsterRank>);

template <class E, size_t N>
std::string NameIn(const std::array<std::string_view, N>& names, E value) {
    auto index = static_cast<size_t>(static_cast<int32_t>(value));
    return index < names.size() ? std::string(names[index]) : EnumToString(value);
}

// The level field reads a whole number in the 64-bit range, with a sign and surrounding blanks
// allowed; anything else is no number.
bool ParseLevel(std::string_view content, int64_t& level) {
    BigInt typed;
    if (!BigInt::TryParse(content, typed) || typed < std::numeric_limits<int64_t>::min() ||
        typed > std::numeric_limits<int64_t>::max()) {
        return false;
    }
    level = typed.Value().get_si();
    return true;
}

// The level as the field has always clamped it, through single precision: at least 1, at most
// 10000. Capping before the truncation keeps the cast in range for the largest numbers and gives
// the same level as capping after it.
int64_t ClampLevel(int64_t typed) {
    float atLeastOne = std::max(static_cast<float>(typed), 1.0f);
    auto truncated =
        static_cast<int64_t>(std::min(atLeastOne, static_cast<float>(MonsterSelectionUI::MAX_LEVEL)));
    return std::max(std::min(truncated, MonsterSelectionUI::MAX_LEVEL), MonsterSelectionUI::MIN_LEVEL);
}
}  // namespace

void MonsterSelectionUI::Start() {
    WireButtons();
    if (levelInputField) {
        levelInputField->onValueChanged.AddListener([this](const std::string& text) { SelectLevel(text); });
    } else {
        Log::Warning("怪物等级输入框未设置: levelInputField");
    }
    TakeWaitingSave();
    UpdateSelectionText();
    ShowLevelInField();
}

void MonsterSelectionUI::WireButtons() {
    auto missing = [](const char* fieldName) { Log::Warning(Format("怪物选择按钮未设置: {0}", fieldName)); };
    for (const TypeButton& entry : TypeButtons()) {
        if (Button* button = this->*entry.field) {
            button->onClick.AddListener([this, type = entry.type] { SelectMonsterType(type); });
        } else {
            missing(entry.fieldName);
        }
    }
    for (const RankButton& entry : RankButtons()) {
        if (Button* button = this->*entry.field) {
            button->onClick.AddListener([this, rank = entry.rank] { SelectMonsterRank(rank); });
        } else {
            missing(entry.fieldName);
        }
    }
}

// A save loaded before the battle started still holds the monster the player farmed last: the
// screen starts on its type and rank. The level always starts at 1.
void MonsterSelectionUI::TakeWaitingSave() {
    curMonsterType = MonsterType::Normal;
    curMonsterRank = MonsterRank::Minion;
    curMonsterLevel = 1;
    auto* save = GetScene().FindObjectOfType<CachedMonsterSource>();
    std::optional<CachedMonsterSource::CachedMonster> cached = save ? save->GetCachedMonster() : std::nullopt;
    if (cached) {
        TryParseEnum(cached->monsterType, curMonsterType);
        TryParseEnum(cached->monsterRank, curMonsterRank);
    }
}

void MonsterSelectionUI::SelectMonsterType(MonsterType type) {
    curMonsterType = type;
    TellBattle();
    UpdateSelectionText();
    ShowLevelInField();
}

void MonsterSelectionUI::SelectMonsterRank(MonsterRank rank) {
    curMonsterRank = rank;
    TellBattle();
    UpdateSelectionText();
    ShowLevelInField();
}

void MonsterSelectionUI::SelectLevel(std::string_view content) {
    int64_t typed = 0;
    if (ParseLevel(content, typed)) {
        curMonsterLevel = ClampLevel(typed);
    }
    // Also an edit that is no number brings a fresh monster of the same choice.
    TellBattle();
    UpdateSelectionText();
    // An emptied field is the player's, about to type the next level; anything else shows the
    // level in force (10000 for 99999, 1 for "-7", the old level for letters).
    if (!content.empty()) {
        ShowLevelInField();
    }
}

void MonsterSelectionUI::ShowLevelInField() {
    if (levelInputField) {
        levelInputField->SetTextWithoutNotify(std::to_string(curMonsterLevel));
    }
}

void MonsterSelectionUI::TellBattle() {
    if (BattleSystem* battle = battleSystem()) {
        battle->Se(curMonsterType, curMonsterRank, curMonsterLevel);
    } else {
        Log::Warning("未找到战斗系统，怪物选择暂未生效");
    }
}

void MonsterSelectionUI::UpdateSelectionText() {
    if (selectedTypeText) {
        selectedTypeText->SetText("类型: " + GetMonsterRankName(curMonsterRank) + " " +
                                  GetMonsterTypeName(curMonsterType));
    }
    if (selectedRankText) {
        selectedRankText->SetText("等级: " + std::to_string(curMonsterLevel));
    }
    // The buttons of the choice in force are drawn chosen.
    for (const TypeButton& entry : TypeButtons()) {
        if (Button* button = this->*entry.field) {
            button->SetSelected(entry.type == curMonsterType);
        }
    }
    for (const RankButton& entry : RankButtons()) {
        if (Button* button = this->*entry.field) {
            button->SetSelected(entry.rank == curMonsterRank);
        }
    }
}

BattleSystem* MonsterSelectionUI::battleSystem() const {
    return BattleSystem::instance;
}

std::string MonsterSelectionUI::GetMonsterTypeName(MonsterType type) {
    return NameIn(TYPE_NAMES, type);
}

std::string MonsterSelectionUI::GetMonsterRankName(MonsterRank rank) {
    return NameIn(RANK_NAMES, rank);
}

std::span<const MonsterSelectionUI::TypeButton> MonsterSelectionUI::TypeButtons() {
    using UI = MonsterSelectionUI;
    static constexpr TypeButton buttons[] = {
        {&UI::normalButton, "normalButton", MonsterType::Normal},
        {&UI::goldButton, "goldButton", MonsterType::Gold},
        {&UI::expButton, "expButton", MonsterType::Exp},
        {&UI::damageButton, "damageButton", MonsterType::Damage},
        {&UI::defenseButton, "defenseButton", MonsterType::Defense},
        {&UI::healthButton, "healthButton", MonsterType::Health},
        {&UI::windButton, "windButton", MonsterType::Wind},
        {&UI::rainButton, "rainButton", MonsterType::Rain},
        {&UI::thunderButton, "thunderButton", MonsterType::Thunder},
        {&UI::cloudButton, "cloudButton", MonsterType::Cloud},
        {&UI::fogButton, "fogButton", MonsterType::Fog},
        {&UI::sunnyButton, "sunnyButton", MonsterType::Sunny},
        {&UI::skyButton, "skyButton", MonsterType::Sky},
    };
    return buttons;
}

std::span<const MonsterSelectionUI::RankButton> MonsterSelectionUI::RankButtons() {
    using UI = MonsterSelectionUI;
    static constexpr RankButton buttons[] = {
        {&UI::minionButton, "minionButton", MonsterRank::Minion},
        {&UI::warriorButton, "warriorButton", MonsterRank::Warrior},
        {&UI::commanderButton, "commanderButton", MonsterRank::Commander},
        {&UI::monarchButton, "monarchButton", MonsterRank::Monarch},
        {&UI::emperorButton, "emperorButton", MonsterRank::Emperor},
        {&UI::godButton, "godButton", MonsterRank::God},
        {&UI::supergodButton, "supergodButton", MonsterRank::Supergod},
    };
    return buttons;
}

std::span<const RecordField<MonsterSelectionUI>> MonsterSelectionUI::Fields() {
    static const RecordField<MonsterSelectionUI> fields[] = {
        FieldOf<&MonsterSelectionUI::curMonsterType>("curMonsterType"),
        FieldOf<&MonsterSelectionUI::curMonsterRank>("curMonsterRank"),
        FieldOf<&MonsterSelectionUI::curMonsterLevel>("curMonsterLevel"),
    };
    return fields;
}
