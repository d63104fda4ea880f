// Base of every behaviour placed on a scene object: the engine calls its lifecycle
// moments (created, started, every frame, quit, destroyed) and its GUI pass.
#pragma once

#include <cstdint>

class Gui;
class Routine;
class Scene;
class SceneObject;
struct Services;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Lifecycle moments, called by the scene.
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}
    virtual void OnGUI(Gui&) {}

    // Event stepping: how many of the next frames of dt (at most `most`) this component's Update
    // would spend doing nothing but counting their time, and counting that many at once, to the
    // values as many Updates would leave. A component that does not tell is played every frame.
    virtual uint64_t QuietFrames(float /*dt*/, uint64_t /*most*/) const { return 0; }
    virtual void PassQuietFrames(float /*dt*/, uint64_t /*frames*/) {}

    // Where the component lives.
    SceneObject& GameObject() const { return *owner; }
    Scene& GetScene() const;
    float DeltaTime() const;
    // The platform services the scene was given.
    const Services& GetServices() const;

    // A disabled component gets no frame calls; its object stays as it is.
    bool enabled = true;
    bool IsActiveAndEnabled() const;
    // True once the scene has called Start: a component on a hidden object has not started yet.
    bool HasStarted() const { return started; }

    // Runs a stepwise routine owned by this component until it ends or the component goes.
    void StartCoroutine(Routine routine);

protected:
    Component() = default;
    // Components without a frame step (widgets, layout hints) say so, and the
    // scene then skips them every frame.
    bool receivesUpdates = true;

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* owner = nullptr;
    uint32_t place = 0;  // among its object's components, which keep the order they were added in
    bool awoken = false;
    bool started = false;
    bool waiting = false;  // in the scene's list of components about to start
};
