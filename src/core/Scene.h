// Owns the scene objects and drives a frame: pending starts, updates, routines,
// finished requests, then the deferred destroys and a requested scene load.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Routine.h"
#include "core/SceneObject.h"
#include "core/Services.h"

class Gui;

// A template object to instantiate: the factory fills in a freshly made object.
struct Prefab {
    std::string name;
    std::function<void(SceneObject& root)> build;
};

class Scene {
public:
    using Builder = std::function<void(Scene&)>;
    // One frame at the game's 60 frames a second.
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;
    // Frames of FRAME_SECONDS that make up the given game time (counted, not summed, so that 10 s
    // are exactly 600 frames); nothing for a time that is negative, not a number, or longer than a
    // 64-bit count of frames.
    static std::optional<long long> FramesFor(double seconds);

    // The scene hands the services on to its components and makes them the engine's while it
    // lives; the record must outlive the scene.
    explicit Scene(const Services& given = Services::None()) : services(given), servicesScope(given) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Making and removing objects. Objects made inside Build or Instantiate are
    // created (Awake) together when it ends, so that their wiring is in place first.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    void Build(const std::function<void()>& make);
    SceneObject& Instantiate(const Prefab& prefab, SceneObject* parent);
    void Destroy(SceneObject& object);
    void DontDestroyOnLoad(SceneObject& object);

    // Scenes by build index. LoadScene takes effect at the end of the current frame;
    // LoadSceneNow builds at once (start-up).
    void AddScene(int index, Builder builder);
    void LoadScene(int index);
    void LoadSceneNow(int index);

    // Quitting runs every quit handler once.
    void Quit();
    bool QuitRequested() const { return quitRequested; }

    // One frame of dt seconds.
    void Tick(float dt);
    // Event stepping: how many of the next frames of dt (at most `most`) nothing can happen in but
    // time passing: no component's timer comes due, no routine wakes, nothing waits to start or go.
    // PassQuietFrames passes that many at once, to the state as many Ticks would leave.
    uint64_t QuietFrames(float dt, uint64_t most) const;
    void PassQuietFrames(float dt, uint64_t frames);
    float DeltaTime() const { return deltaTime; }
    // The game time: the frames' lengths added one by one, as a double.
    double Time() const;
    uint64_t FrameCount() const { return frameCount; }

    // Lookups over live objects (active and not destroyed).
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;
    SceneObject* FindObject(std::string_view name) const;  // any live object, active or not
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects; }
    // Changes whenever an object is made, destroyed, shown or hidden (views watch it).
    uint64_t StructureVersion() const { return structureVersion; }

    // Routines and the GUI pass.
    void StartRoutine(Component& owner, Routine routine);
    void RunGui(Gui& gui);

    // The platform services of this game; none is owned here.
    const Services& GetServices() const { return services; }

private:
    friend class SceneObject;
    struct RunningRoutine {
        Component* owner;
        Routine::Handle handle;
    };

    // Where a component's frame calls fall: by its object's creation, then by its place there.
    using Order = std::pair<uint64_t, uint32_t>;
    static Order OrderOf(const Component& component);
    static bool ComesBefore(const Order& order, const Component* listed);
    static void Enlist(std::vector<Component*>& list, Component& component);
    // Components in frame-call order, also found by a bare Order.
    struct FrameOrder {
        using is_transparent = void;
        bool operator()(const Component* a, const Component* b) const { return OrderOf(*a) < OrderOf(*b); }
        bool operator()(const Order& a, const Component* b) const { return a < OrderOf(*b); }
        bool operator()(const Component* a, const Order& b) const { return OrderOf(*a) < b; }
    };

    void Awaken(Component& component);
    void Wait(Component& component);
    void WaitInHierarchy(SceneObject& object);
    void MarkStructureChanged() { ++structureVersion; }
    void RunStarts();
    void RunUpdates();
    void RunRoutines();
    void FlushDestroyed();
    void DestroyNow(SceneObject& object);
    void StopRoutinesOf(const Component& component);
    void Rebuild(int index);
    template <class F>
    void ForEachLiveComponent(F&& visit) const;

    const Services& services;
    ServicesScope servicesScope;
    std::vector<std::unique_ptr<SceneObject>> objects;
    std::vector<SceneObject*> pendingDestroy;
    std::vector<SceneObject*> persistent;
    std::vector<SceneObject*> building;
    int buildDepth = 0;
    uint64_t objectsMade = 0;
    // A frame visits only these, each in frame-call order: the awoken components yet to start
    // (a hidden one leaves until it is shown again), and the started ones that take a frame step.
    // The first is a set, so that a sign-in that makes thousands of objects starts them in one pass
    // rather than moving the rest of a list up at each start.
    std::set<Component*, FrameOrder> waitingToStart;
    std::vector<Component*> updating;
    std::vector<RunningRoutine> routines;
    std::map<int, Builder> builders;
    int pendingLoad = -1;
    bool quitRequested = false;
    float deltaTime = 0.0f;
    // The clock is the sum of the frames up to some frame, and the frames of deltaTime after it,
    // which are added up when the clock is read: most runs never read it (no routine waits), and
    // one of a year would otherwise add every frame of its quiet stretches.
    void CountFrames(float dt, uint64_t frames);
    mutable double time = 0.0;
    mutable uint64_t uncounted = 0;
    uint64_t frameCount = 0;
    uint64_t structureVersion = 0;
};

template <class F>
void Scene::ForEachLiveComponent(F&& visit) const {
    for (const auto& object : objects) {
        if (object->IsDestroyed() || !object->entered || !object->ActiveInHierarchy()) {
            continue;
        }
        for (const auto& component : object->Components()) {
            visit(*component);
        }
    }
}

template <class T>
T* Scene::FindObjectOfType() const {
    T* result = nullptr;
    ForEachLiveComponent([&](Component& component) {
        if (!result) {
            result = dynamic_cast<T*>(&component);
        }
    });
    return result;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType() const {
    std::vector<T*> result;
    ForEachLiveComponent([&](Component& component) {
        if (auto* found = dynamic_cast<T*>(&component)) {
            result.push_back(found);
        }
    });
    return result;
}
