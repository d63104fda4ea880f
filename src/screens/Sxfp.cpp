/*
 * Moves points between the unspent pool and three attribute counters, all of them statics of
 * Player, so the screen keeps no copy of its own. Spending and resetting both leave the sum of
 * pool and counters unchanged and rewrite the texts afterwards. A button carries its attribute's
 * name, which FindAttribute turns into the counter, text and label to work on.
 */
#include "screens/Sxfp.h"

#include <string>

#include "core/Button.h"
#include "core/Format.h"
#include "core/InputField.h"
#include "core/Log.h"
#include "core/Text.h"
#include "player/Player.h"

namespace {
// The value is appended straight after the label, so the colon belongs here: 12 points read
// "攻击属性点：12".
constexpr std::string_view STRENGTH_LABEL = "攻击属性点：";
constexpr std::string_view VITALITY_LABEL = "生命属性点：";
constexpr std::string_view ENDURANCE_LABEL = "防御属性点：";
}  // namespace

void Sxfp::Start() {
    WireAttributeButton(strength1, "strength1", "strength");
    WireAttributeButton(vitality1, "vitality1", "vitality");
    WireAttributeButton(endurance1, "endurance1", "endurance");
    if (resetButton) {
        resetButton->onClick.AddListener([this] { ResetStatPoints(); });
    } else {
        Log::Warning("Reset Button is not assigned!");
    }
    UpdateAllStatTexts();
}

// The second name serves the warning alone; the third must be one that FindAttribute knows. The
// listener keeps a view, not a copy, so the name has to outlive the button, as the literals in
// Start do.
void Sxfp::WireAttributeButton(Button* button, std::string_view fieldName, std::string_view statName) {
    if (!button) {
        Log::Warning(Format("属性按钮未设置: {0}", fieldName));
        return;
    }
    button->onClick.AddListener([this, statName] { AddStatPoints(statName); });
}

void Sxfp::AddStatPoints(std::string_view statName) {
    if (!statInputField) {
        Log::Warning("Stat Input Field is not assigned!");
        return;
    }
    BigInt points;
    if (!BigInt::TryParse(statInputField->GetText(), points)) {
        Log::Warning("请输入有效的整数点数！");
        ShowHint("请输入有效的整数点数！");
        UpdateAvailableStatPointsText();
        return;
    }
    // Zero or fewer points spend nothing, whatever is available: a negative request must not
    // take points out of an attribute.
    if (points > 0) {
        std::optional<Attribute> attribute = FindAttribute(statName);
        if (!attribute) {
            Log::Warning(Format("未知的属性名称: {0}", statName));
            ShowHint(Format("未知的属性名称: {0}", statName));
            return;
        }
        BigInt& available = Player::availableStatPoints;
        // Fewer than no points (an edited save) spend nothing rather than take from the attribute.
        BigInt spent = points <= available ? points : BigInt::Max(available, 0);
        // With 7 available and 10 typed, 7 are spent, the pool drops to 0 and the hint names the
        // 7. With -3 available, nothing is spent and the pool stays at -3.
        attribute->counter += spent;
        UpdateStatText(attribute->text, attribute->label, attribute->counter);
        available -= spent;
        ShowHint(spent == points ? std::string()
                 : spent > 0     ? Format("可用点数只有 {0}，已全部分配", spent)
                                 : std::string("没有可用点数"));
    } else {
        ShowHint("请输入大于0的点数");
    }
    UpdateAvailableStatPointsText();
}

void Sxfp::ResetStatPoints() {
    // Summed before the counters are cleared, then added to what is still unspent: 5, 3 and 2 with
    // 4 left over make 14.
    BigInt total = Player::strength + Player::vitality + Player::endurance;
    Player::strength = 0;
    Player::vitality = 0;
    Player::endurance = 0;
    Player::availableStatPoints += total;
    ShowHint(total > 0 ? std::string() : std::string("没有已分配的属性点"));
    UpdateAllStatTexts();
}

void Sxfp::ShowHint(const std::string& hint) {
    if (statHintText) {
        statHintText->SetText(hint);
    }
}

void Sxfp::UpdateAllStatTexts() {
    UpdateStatText(strengthText, STRENGTH_LABEL, Player::strength);
    UpdateStatText(vitalityText, VITALITY_LABEL, Player::vitality);
    UpdateStatText(enduranceText, ENDURANCE_LABEL, Player::endurance);
    UpdateAvailableStatPointsText();
}

// The counter is a reference to the player's static, so adding to it changes the player directly,
// even from this const method. The text may be null; UpdateStatText skips it and the points still
// count.
std::optional<Sxfp::Attribute> Sxfp::FindAttribute(std::string_view statName) const {
    if (statName == "strength") {
        return Attribute{Player::strength, strengthText, STRENGTH_LABEL};
    }
    if (statName == "vitality") {
        return Attribute{Player::vitality, vitalityText, VITALITY_LABEL};
    }
    if (statName == "endurance") {
        return Attribute{Player::endurance, enduranceText, ENDURANCE_LABEL};
    }
    return std::nullopt;
}

void Sxfp::UpdateAvailableStatPointsText() {
    if (availableStatPointsText) {
        availableStatPointsText->SetText(Format("可用点数: {0}", Player::availableStatPoints));
    }
}

void Sxfp::UpdateStatText(Text* textComponent, std::string_view label, const BigInt& value) {
    if (textComponent) {
        textComponent->SetText(Format("{0}{1}", label, value));
    }
}
