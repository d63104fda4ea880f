// Sxfp (属性分配): the stat screen, where the player spends the points earned at level-ups on
// attack, health and defense, or takes them all back; a hint under the field says why a press
// spent nothing or less than asked.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/BigInt.h"
#include "core/Component.h"

class Button;
class InputField;
class Text;

class Sxfp : public Component {
public:
    Sxfp() { receivesUpdates = false; }

    // Engine moments: wires the buttons and shows the points.
    void Start() override;

    // Spends the typed number of points on "strength", "vitality" or "endurance"; more than is
    // available spends what is left. The player's stats follow at their next recomputation.
    void AddStatPoints(std::string_view statName);
    // Takes every spent point back; free and always allowed.
    void ResetStatPoints();
    // Rewrites the three attribute texts and the unspent points (also after a save is loaded).
    void UpdateAllStatTexts();

    // Widgets, wired by the scene.
    InputField* statInputField = nullptr;
    Text* statHintText = nullptr;
    Text* availableStatPointsText = nullptr;
    Text* strengthText = nullptr;
    Text* vitalityText = nullptr;
    Text* enduranceText = nullptr;
    Button* strength1 = nullptr;
    Button* vitality1 = nullptr;
    Button* endurance1 = nullptr;
    Button* resetButton = nullptr;

private:
    // One attribute: the player's counter, its text and the label the text starts with.
    struct Attribute {
        BigInt& counter;
        Text* text;
        std::string_view label;
    };

    std::optional<Attribute> FindAttribute(std::string_view statName) const;
    void WireAttributeButton(Button* button, std::string_view fieldName, std::string_view statName);
    void UpdateAvailableStatPointsText();
    // The screen's warnings also go where the player typed; empty: the press did what it said.
    void ShowHint(const std::string& hint);
    static void UpdateStatText(Text* textComponent, std::string_view label, const BigInt& value);
};
