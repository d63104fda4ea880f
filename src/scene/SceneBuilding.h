// What every screen's builder is made of, as a scene file would hold it: objects named after
// the field that refers to them, each with its widget, groups that arrange their children.
#pragma once

#include "core/Layout.h"
#include "core/Scene.h"

class Button;

// An object named NAME under parent carrying a new widget of kind W.
template <class W>
W& AddWidget(Scene& scene, const char* name, SceneObject& parent) {
    return scene.CreateObject(name, &parent).AddComponent<W>();
}

// An object that arranges its children as kind says; stretch is its share of spare room.
SceneObject& AddGroup(Scene& scene, const char* name, SceneObject& parent, Layout::Kind kind,
                      int stretch = 0);

// A button with its caption.
Button& AddButton(Scene& scene, const char* name, SceneObject& parent, const char* label);
