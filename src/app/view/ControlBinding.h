// Ties one widget of the game to the Qt control that shows it: redraws the control when the
// widget changed and hands the player's clicks, toggles and edits back to the widget.
#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>

#include "core/Widget.h"

class SceneObject;

class ControlBinding {
public:
    // A new control under `parent` for `component`, or nothing when the component is no widget.
    static std::optional<ControlBinding> Make(Component& component, QWidget& parent);

    // Redraws the control when the widget changed since it was last drawn; the per-frame path.
    void Refresh() {
        if (widget->Version() != drawnVersion) {
            Redraw();
        }
    }
    // Whether Refresh may have something to redraw; cheap, and makes no held-back write.
    bool MayNeedRedraw() const { return widget->MayDifferFrom(drawnVersion); }
    // Redraws from the widget as it stands.
    void Redraw();

    QWidget* Control() const { return control; }
    // The object the widget sits on; only compared, never followed (the object may be gone).
    const SceneObject* Owner() const { return owner; }

private:
    using Drawer = void (*)(const Widget&, QWidget&);
    ControlBinding(const Widget& widget, QWidget& control, Drawer draw);

    const Widget* widget;
    const SceneObject* owner;
    QWidget* control;
    Drawer draw;
    uint64_t drawnVersion;
};
