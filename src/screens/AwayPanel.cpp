#include "screens/AwayPanel.h"

#include "core/Button.h"
#include "core/SceneObject.h"
#include "core/Text.h"

void AwayPanel::Start() {
    if (awayCloseButton) {
        awayCloseButton->onClick.AddListener([this] { Close(); });
    }
}

void AwayPanel::Show(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) {
            text += '\n';
        }
        text += line;
    }
    if (awayText) {
        awayText->SetText(std::move(text));
    }
    GameObject().SetActive(true);
}

void AwayPanel::Close() {
    GameObject().SetActive(false);
}
