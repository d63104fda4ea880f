/*
 * Turns key presses into clicks on the game's own buttons, looking each button up at the moment of
 * the press, so a key does nothing while its tab or the detail panel is absent or inactive.
 */
#include "app/view/GameKeys.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include "core/Button.h"
#include "core/Scene.h"
#include "scene/TabBar.h"
#include "screens/EquipmentUI.h"
#include "screens/ItemDetailUI.h"

namespace {

// Only a tab the player could click: on the login screen the tab bar is hidden.
void SwitchTab(const Scene& scene, int index) {
    Button* tab = FindTabButton(scene, index);
    if (tab && tab->GameObject().ActiveInHierarchy()) {
        tab->Click();
    }
}

void CloseItemDetail() {
    ItemDetailUI* detail = EquipmentUI::Instance ? EquipmentUI::Instance->itemDetail : nullptr;
    if (detail && detail->itemDetailPanel && detail->itemDetailPanel->ActiveInHierarchy() &&
        detail->itemDetailCloseButton) {
        detail->itemDetailCloseButton->Click();
    }
}

void Bind(QWidget& window, const QKeySequence& keys, std::function<void()> action) {
    // The window is the shortcut's parent and deletes it, so no pointer needs keeping.
    auto* shortcut = new QShortcut(keys, &window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, std::move(action));
}

}  // namespace

void GameKeys::Install(QWidget& window, const Scene& scene) {
    for (int i = 0; i < TAB_KEYS; ++i) {
        // Qt's digit keys are consecutive: i = 0 gives Ctrl+1 for tab 0, i = 4 gives Ctrl+5 for
        // tab 4.
        Bind(window, QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + i)),
             [&scene, i] { SwitchTab(scene, i); });
    }
    Bind(window, QKeySequence(Qt::Key_Escape), CloseItemDetail);
}
