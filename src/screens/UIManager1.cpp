/*
 * Pairs buttons and panels by position: a null entry in either list is skipped but still holds its
 * place, so the later pairs stay aligned.
 */
#include "screens/UIManager1.h"

#include "core/Button.h"
#include "core/SceneObject.h"

void UIManager1::Start() {
    SwitchPanel(firstPanel);
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]) {
            buttons[i]->onClick.AddListener([this, index = static_cast<int32_t>(i)] { SwitchPanel(index); });
        }
    }
}

void UIManager1::SwitchPanel(int32_t panelIndex) {
    for (size_t i = 0; i < panels.size(); ++i) {
        if (panels[i]) {
            panels[i]->SetActive(static_cast<int32_t>(i) == panelIndex);
        }
    }
}
