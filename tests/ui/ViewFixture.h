// A scene and the view of it in a shown window, for tests that build their own small scenes and
// look at what the player would see.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QWidget>
#include <memory>

#include "app/view/GameWindow.h"
#include "app/view/SceneView.h"
#include "app/view/TextLabel.h"
#include "core/Scene.h"
#include "support/TestServices.h"

class ViewFixture : public testing::Test {
protected:
    ViewFixture() {
        root.resize(GameWindow::DEFAULT_SIZE);
        root.show();
    }

    // One frame of the game, then the view; the view is made at the first frame, from what the
    // scene holds by then.
    void Frame() {
        scene.Tick(1.0f / 60);
        if (!view) {
            view = std::make_unique<SceneView>(scene, root);
        }
        view->Update();
        Settle();
    }

    // A change of size climbs the nested layouts one posted event at a time, as the event loop
    // would run them between frames.
    static void Settle() {
        for (int i = 0; i < 8; ++i) {
            QApplication::processEvents();
        }
    }

    template <class W>
    W& Add(const char* name, SceneObject* parent = nullptr) {
        return scene.CreateObject(name, parent).AddComponent<W>();
    }

    template <class Q>
    Q* Find(const char* name) const {
        return root.findChild<Q*>(name);
    }

    // What a text shows a player, markup drawn.
    static std::string Shown(const TextLabel* label) { return label->PlainText().toStdString(); }

    // The widget's place in the window.
    QRect Place(const QWidget* widget) const {
        return QRect(widget->mapTo(&root, QPoint(0, 0)), widget->size());
    }

    // The scroll area the widget scrolls in.
    static QScrollArea* ScrollAreaOf(QWidget* widget) {
        while (widget && !qobject_cast<QScrollArea*>(widget)) {
            widget = widget->parentWidget();
        }
        return qobject_cast<QScrollArea*>(widget);
    }

    TestServices services;
    Scene scene{services.record};
    QWidget root;
    std::unique_ptr<SceneView> view;
};
