/*
 * Keeps Qt buttons alive between passes and matches them to the calls that draw them. RunPass()
 * unmarks the buttons, the scene calls back into Button(), which marks the one it finds or adds,
 * and those left unmarked are deleted. A click between passes just sets a flag, which the next
 * matching Button() call returns.
 */
#include "app/view/WindowGui.h"

#include <algorithm>
#include <cmath>

#include "core/Scene.h"

namespace {

QRect ToQRect(const Rect& rect) {
    return QRect(static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)),
                 static_cast<int>(std::lround(rect.width)), static_cast<int>(std::lround(rect.height)));
}

}  // namespace

void WindowGui::RunPass(Scene& scene) {
    for (DrawnButton& drawn : buttons) {
        drawn.drawn = false;
    }
    scene.RunGui(*this);
    std::erase_if(buttons, [](DrawnButton& drawn) {
        if (!drawn.drawn) {
            delete drawn.button;
        }
        return !drawn.drawn;
    });
}

bool WindowGui::Button(const Rect& rect, std::string_view label, int fontSize) {
    DrawnButton& drawn = Find(label);
    drawn.drawn = true;
    // Size 0 keeps the font the button has.
    if (fontSize > 0 && drawn.button->font().pointSize() != fontSize) {
        QFont font = drawn.button->font();
        font.setPointSize(fontSize);
        drawn.button->setFont(font);
    }
    QRect wanted = ToQRect(rect);
    if (drawn.rect != wanted) {
        drawn.rect = wanted;
        drawn.button->setGeometry(wanted);
    }
    // Reading the press clears it, so one click is reported once.
    return std::exchange(drawn.pressed, false);
}

// The button drawn under this label earlier in the pass order, so that a press reaches the same
// call that drew it; two buttons with one label are told apart by their order in the pass.
WindowGui::DrawnButton& WindowGui::Find(std::string_view label) {
    for (DrawnButton& drawn : buttons) {
        if (!drawn.drawn && drawn.label == label) {
            return drawn;
        }
    }
    return Add(label);
}

WindowGui::DrawnButton& WindowGui::Add(std::string_view label) {
    QString caption = QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
    // Qt takes a single & as a shortcut mark; doubled, it is shown as written.
    auto* button = new QPushButton(QString(caption).replace('&', "&&"), &surface);
    button->setObjectName(caption);
    // The entry is looked up by its button at the click: a pointer to the entry would dangle once
    // `buttons` grows or erases.
    QObject::connect(button, &QPushButton::clicked, [this, button] {
        auto drawn = std::find_if(buttons.begin(), buttons.end(),
                                  [&](const DrawnButton& d) { return d.button == button; });
        if (drawn != buttons.end()) {
            drawn->pressed = true;
        }
    });
    button->raise();
    button->show();
    buttons.push_back({button, std::string(label), QRect()});
    return buttons.back();
}
