/*
 * Keeps a node's active flag and components, and decides when those components are woken.
 * SetActive and Attach both report a structure change to the scene, and ActiveInHierarchy reuses
 * its remembered answer only while the scene's structure version stays the same. Waking goes
 * through the scene, and only once the object has entered and its whole parent chain is active.
 */
#include "core/SceneObject.h"

#include "core/Scene.h"

SceneObject::SceneObject(Scene& owner, std::string objectName, SceneObject* parentObject)
    : scene(owner), name(std::move(objectName)), parent(parentObject) {}

SceneObject* SceneObject::FindChild(std::string_view childName) const {
    for (SceneObject* child : children) {
        if (child->name == childName) {
            return child;
        }
    }
    return nullptr;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active) {
        return;
    }
    activeSelf = active;
    // Comes before the ActiveInHierarchy call below, which could otherwise answer from before the
    // flag changed.
    scene.MarkStructureChanged();
    if (active && entered && ActiveInHierarchy()) {
        AwakeInHierarchy();
    }
}

bool SceneObject::ActiveInHierarchy() const {
    if (activeKnownAt != scene.StructureVersion()) {
        activeKnown = true;
        for (const SceneObject* object = this; object && activeKnown; object = object->parent) {
            activeKnown = object->activeSelf;
        }
        activeKnownAt = scene.StructureVersion();
    }
    return activeKnown;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->owner = this;
    component->place = static_cast<uint32_t>(components.size());
    // Taken before the move, which leaves component empty.
    Component& added = *component;
    components.push_back(std::move(component));
    scene.MarkStructureChanged();
    if (entered && !destroyed && ActiveInHierarchy()) {
        scene.Awaken(added);
    }
}

void SceneObject::AwakeInHierarchy() {
    // Index loops: an Awake may add components or children.
    for (size_t i = 0; i < components.size(); ++i) {
        scene.Awaken(*components[i]);
    }
    for (size_t i = 0; i < children.size(); ++i) {
        // The parents are already known to be active, so the child's own flag decides; an inactive
        // child keeps its whole subtree out.
        if (children[i]->activeSelf && children[i]->entered) {
            children[i]->AwakeInHierarchy();
        }
    }
}
