// A named node of the scene: its own active flag, a parent, children and the
// components it owns. The scene owns every object; others hold plain pointers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Component.h"

class Scene;

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name, SceneObject* parent);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name; }
    Scene& GetScene() const { return scene; }
    // Tells this object from every other the scene has made, also from a later one made where a
    // destroyed object's memory was: no two objects of a scene ever share it.
    uint64_t Serial() const { return serial; }

    // Hierarchy.
    SceneObject* Parent() const { return parent; }
    const std::vector<SceneObject*>& Children() const { return children; }
    SceneObject* FindChild(std::string_view childName) const;

    // Active state: an object takes part only while it and all its parents are active.
    void SetActive(bool active);
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    // True from Destroy on; the object disappears at the end of the frame.
    bool IsDestroyed() const { return destroyed; }

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    void AwakeInHierarchy();

    Scene& scene;
    uint64_t serial = 0;  // the order of creation, which is the order of the frame calls
    std::string name;
    SceneObject* parent;
    std::vector<SceneObject*> children;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool entered = false;
    bool destroyed = false;
    // ActiveInHierarchy as worked out when the scene's structure last stood at activeKnownAt: every
    // frame asks it of every component, and only showing, hiding, making and moving objects change it.
    mutable uint64_t activeKnownAt = UINT64_MAX;
    mutable bool activeKnown = false;
};

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *component;
    Attach(std::move(component));
    return result;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& component : components) {
        if (auto* found = dynamic_cast<T*>(component.get())) {
            return found;
        }
    }
    return nullptr;
}
