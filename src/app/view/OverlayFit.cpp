/*
 * Marks overlays with a dynamic property, so that a single event filter on the parent can find
 * them among its children and resize them.
 */
#include "app/view/OverlayFit.h"

#include <QEvent>

namespace {
const char* const OVERLAY = "sceneOverlay";
const char* const FITTED = "sceneOverlaysFitted";
}  // namespace

void OverlayFit::Cover(QWidget& parent, QWidget& overlay) {
    if (overlay.parentWidget() != &parent) {
        overlay.setParent(&parent);
    }
    overlay.setProperty(OVERLAY, true);
    // What lies underneath must not show through.
    overlay.setAutoFillBackground(true);
    // The flag keeps a second overlay from adding a second filter; the filter is the parent's
    // child and is deleted with it.
    if (!parent.property(FITTED).toBool()) {
        parent.installEventFilter(new OverlayFit(parent));
        parent.setProperty(FITTED, true);
    }
    overlay.setGeometry(parent.rect());
    overlay.raise();
}

bool OverlayFit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        auto* parent = static_cast<QWidget*>(watched);
        for (QObject* child : parent->children()) {
            if (child->isWidgetType() && child->property(OVERLAY).toBool()) {
                static_cast<QWidget*>(child)->setGeometry(parent->rect());
            }
        }
    }
    // False passes the resize on to the parent's own handling.
    return false;
}
