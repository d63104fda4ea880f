// Keeps a widget's overlays (children drawn over their siblings, outside the widget's layout)
// covering the whole widget as it changes size.
#pragma once

#include <QObject>
#include <QWidget>

class OverlayFit : public QObject {
public:
    // Lays overlay over all of parent, on top of its other children, now and after every resize.
    static void Cover(QWidget& parent, QWidget& overlay);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit OverlayFit(QWidget& parent) : QObject(&parent) {}
};
