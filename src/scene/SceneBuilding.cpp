/*
 * Groups leave AddGroup with a Layout on them, which is why the builders dereference
 * GetComponent<Layout>() without a check; stretch is 0 unless the caller passes a share.
 */
#include "scene/SceneBuilding.h"

#include "core/Button.h"

SceneObject& AddGroup(Scene& scene, const char* name, SceneObject& parent, Layout::Kind kind, int stretch) {
    SceneObject& group = scene.CreateObject(name, &parent);
    group.AddComponent<Layout>(kind).stretch = stretch;
    return group;
}

Button& AddButton(Scene& scene, const char* name, SceneObject& parent, const char* label) {
    Button& button = AddWidget<Button>(scene, name, parent);
    button.SetLabel(label);
    return button;
}
