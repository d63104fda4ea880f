// The immediate-mode GUI pass in the window: buttons that components draw during OnGUI become Qt
// buttons at their rectangles, above the panels, and report the presses made since the last pass.
#pragma once

#include <QPushButton>
#include <QRect>
#include <QWidget>
#include <string>
#include <vector>

#include "core/Gui.h"

class Scene;

class WindowGui : public Gui {
public:
    // Buttons are drawn on `surface`, in its coordinates; its size is the screen's.
    explicit WindowGui(QWidget& surface) : surface(surface) {}

    // One pass over the scene; a button no component drew in it goes away.
    void RunPass(Scene& scene);

    bool Button(const Rect& rect, std::string_view label, int fontSize = 0) override;
    int ScreenWidth() const override { return surface.width(); }
    int ScreenHeight() const override { return surface.height(); }

private:
    struct DrawnButton {
        QPushButton* button;
        std::string label;
        QRect rect;
        bool pressed = false;
        bool drawn = true;
    };

    DrawnButton& Find(std::string_view label);
    DrawnButton& Add(std::string_view label);

    QWidget& surface;
    std::vector<DrawnButton> buttons;
};
