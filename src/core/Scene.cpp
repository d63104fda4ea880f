/*
 * Takes components through their life in steps: Awaken lists them in waitingToStart, RunStarts
 * starts them and puts those that take updates into updating, and FlushDestroyed drops them from
 * the lists before freeing them. Destroy only marks an object, so pointers to it hold until the
 * next flush, which comes near the end of Tick, in Rebuild or in the destructor. Calls into
 * components may make or destroy others, so loops around them go by index or by order.
 */
#include "core/Scene.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/FrameSums.h"
#include "core/Gui.h"
#include "core/Http.h"

std::optional<long long> Scene::FramesFor(double seconds) {
    // Rounds up to whole frames: 0.11 s is 6.6 frames, so 7. The 1e-9 absorbs division error, so
    // that a quotient a hair over 600 does not become 601.
    double frames = std::ceil(seconds / FRAME_SECONDS - 1e-9);
    // 2^63 is the first count a long long cannot hold; the comparison also refuses NaN.
    if (!(seconds >= 0) || !(frames < 0x1p63)) {
        return std::nullopt;
    }
    return static_cast<long long>(frames);
}

Scene::~Scene() {
    // Coroutine frames go first, while the components they may refer to still exist; the flush
    // below then runs OnDestroy.
    for (auto& running : routines) {
        if (running.handle) {
            running.handle.destroy();
        }
    }
    routines.clear();
    for (auto& object : objects) {
        if (!object->parent && !object->destroyed) {
            Destroy(*object);
        }
    }
    FlushDestroyed();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    objects.push_back(std::make_unique<SceneObject>(*this, std::move(name), parent));
    SceneObject& object = *objects.back();
    // Serials start at 1, which keeps the {0, 0} that RunStarts begins from ahead of every
    // component.
    object.serial = ++objectsMade;
    if (parent) {
        parent->children.push_back(&object);
    }
    if (buildDepth > 0) {
        building.push_back(&object);
    } else {
        // Outside a build an object enters at once, unless its parent is still waiting for a build
        // to end.
        object.entered = !parent || parent->entered;
    }
    MarkStructureChanged();
    return object;
}

// Nested builds only add to the list; the outermost one awakens everything made, in creation
// order.
void Scene::Build(const std::function<void()>& make) {
    ++buildDepth;
    make();
    if (--buildDepth > 0) {
        return;
    }
    std::vector<SceneObject*> made;
    // Taken out first: an Awake may run a Build of its own, which must not grow the list being
    // walked.
    made.swap(building);
    // All enter before the first Awake, so that lookups made there already find the whole group.
    for (SceneObject* object : made) {
        object->entered = true;
    }
    for (SceneObject* object : made) {
        if (!object->destroyed && object->ActiveInHierarchy()) {
            for (size_t i = 0; i < object->components.size(); ++i) {
                Awaken(*object->components[i]);
            }
        }
    }
}

// Inside an outer Build this returns before the new object's Awake has run.
SceneObject& Scene::Instantiate(const Prefab& prefab, SceneObject* parent) {
    SceneObject* made = nullptr;
    Build([&] {
        made = &CreateObject(prefab.name, parent);
        if (prefab.build) {
            prefab.build(*made);
        }
    });
    return *made;
}

Scene::Order Scene::OrderOf(const Component& component) {
    return {component.owner->serial, component.place};
}

bool Scene::ComesBefore(const Order& order, const Component* listed) {
    return order < OrderOf(*listed);
}

void Scene::Enlist(std::vector<Component*>& list, Component& component) {
    list.insert(std::upper_bound(list.begin(), list.end(), OrderOf(component), ComesBefore), &component);
}

// Called for every component of an object that enters or is shown again: it may start now.
void Scene::Awaken(Component& component) {
    Wait(component);
    if (component.awoken) {
        return;
    }
    // Set before the call, so that awakening the component again from within its Awake does not
    // repeat it.
    component.awoken = true;
    component.Awake();
}

// The waiting flag mirrors membership in waitingToStart; a started component is never listed
// again.
void Scene::Wait(Component& component) {
    if (!component.started && !component.waiting) {
        component.waiting = true;
        waitingToStart.insert(&component);
    }
}

// An object shown by a new place in the hierarchy: what was awoken below it may start now.
void Scene::WaitInHierarchy(SceneObject& object) {
    for (auto& component : object.components) {
        if (component->awoken) {
            Wait(*component);
        }
    }
    for (SceneObject* child : object.children) {
        if (child->activeSelf) {
            WaitInHierarchy(*child);
        }
    }
}

// Marks the whole subtree, parent before children, which is also the order their OnDestroy calls
// run in. Nothing is freed here, so callers may destroy while walking objects.
void Scene::Destroy(SceneObject& object) {
    if (object.destroyed) {
        return;
    }
    object.destroyed = true;
    pendingDestroy.push_back(&object);
    for (SceneObject* child : object.children) {
        Destroy(*child);
    }
    MarkStructureChanged();
}

void Scene::DontDestroyOnLoad(SceneObject& object) {
    if (object.parent) {
        // Rebuild spares roots only; left under its parent, the object would be destroyed along
        // with it.
        std::erase(object.parent->children, &object);
        object.parent = nullptr;
        MarkStructureChanged();
        if (object.activeSelf) {
            WaitInHierarchy(object);
        }
    }
    if (std::find(persistent.begin(), persistent.end(), &object) == persistent.end()) {
        persistent.push_back(&object);
    }
}

void Scene::AddScene(int index, Builder builder) {
    builders[index] = std::move(builder);
}

// A second request in the same frame replaces the first.
void Scene::LoadScene(int index) {
    pendingLoad = index;
}

void Scene::LoadSceneNow(int index) {
    // Drops a load requested earlier, which would otherwise replace this scene at the end of the
    // frame.
    pendingLoad = -1;
    Rebuild(index);
}

void Scene::Rebuild(int index) {
    for (auto& object : objects) {
        bool kept = std::find(persistent.begin(), persistent.end(), object.get()) != persistent.end();
        if (!object->parent && !kept) {
            Destroy(*object);
        }
    }
    // The old scene's OnDestroy calls finish before the builder makes anything. An index without a
    // builder leaves just the persistent objects.
    FlushDestroyed();
    auto builder = builders.find(index);
    if (builder != builders.end()) {
        Build([&] { builder->second(*this); });
    }
}

void Scene::Quit() {
    if (quitRequested) {
        return;
    }
    // Set before the handlers run, so that one calling Quit again returns at once.
    quitRequested = true;
    ForEachLiveComponent([](Component& component) {
        if (component.awoken) {
            component.OnApplicationQuit();
        }
    });
}

// Reading the clock folds the uncounted frames into the sum, so a second read in the same frame
// adds nothing.
double Scene::Time() const {
    if (uncounted > 0) {
        time = FrameSums::After(time, deltaTime, uncounted);
        uncounted = 0;
    }
    return time;
}

void Scene::CountFrames(float dt, uint64_t frames) {
    // Uncounted frames share one length. After three frames of 1/60 s, one of 0.02 s first has
    // Time() add up the three with the old deltaTime, then counts as the only one outstanding.
    if (uncounted > 0 && std::bit_cast<uint32_t>(dt) != std::bit_cast<uint32_t>(deltaTime)) {
        Time();
    }
    deltaTime = dt;
    uncounted += frames;
    frameCount += frames;
}

void Scene::Tick(float dt) {
    CountFrames(dt, 1);
    if (!waitingToStart.empty()) {
        RunStarts();
    }
    RunUpdates();
    // Polled before the routines, so that one waiting for a request finished here can resume in
    // this same frame.
    if (services.http) {
        services.http->Poll();
    }
    RunRoutines();
    FlushDestroyed();
    if (pendingLoad >= 0) {
        // Cleared before building, so that a LoadScene called by the builder stays pending for the
        // next frame.
        int index = std::exchange(pendingLoad, -1);
        Rebuild(index);
    }
}

uint64_t Scene::QuietFrames(float dt, uint64_t most) const {
    if (pendingLoad >= 0 || !pendingDestroy.empty() || (services.http && services.http->Busy()) ||
        std::any_of(waitingToStart.begin(), waitingToStart.end(),
                    [](const Component* c) { return c->IsActiveAndEnabled(); })) {
        return 0;
    }
    uint64_t quiet = most;
    for (const RunningRoutine& running : routines) {
        if (quiet == 0) {
            break;
        }
        // RunRoutines passes over these too, so they cannot end the quiet stretch.
        if (!running.handle || !running.owner->IsActiveAndEnabled()) {
            continue;
        }
        const auto& promise = running.handle.promise();
        if (!promise.wakeAt || promise.ready) {
            return 0;  // wakes next frame, or on a condition nobody can tell ahead
        }
        quiet = FrameSums::FramesShortOf(Time(), dt, *promise.wakeAt, quiet);
    }
    for (const Component* component : updating) {
        if (quiet == 0) {
            break;
        }
        if (component->IsActiveAndEnabled()) {
            // The count can only shrink: with 600 left, a component answering 45 leaves 45 as the
            // limit for those after it.
            quiet = std::min(quiet, component->QuietFrames(dt, quiet));
        }
    }
    return quiet;
}

// Checks nothing itself: `frames` must not exceed what QuietFrames has just returned for the same
// dt, since starts, requests, routines and loads are all passed over.
void Scene::PassQuietFrames(float dt, uint64_t frames) {
    if (frames == 0) {
        return;
    }
    CountFrames(dt, frames);
    for (Component* component : updating) {
        if (component->IsActiveAndEnabled()) {
            component->PassQuietFrames(dt, frames);
        }
    }
}

void Scene::RunStarts() {
    // A Start may awaken further components: those after it in frame-call order start in this
    // same pass, those before it in the next one.
    bool startedAny = true;
    // Ends after a pass that started nothing; what is still listed then is merely disabled.
    while (startedAny && !waitingToStart.empty()) {
        startedAny = false;
        Order visited{0, 0};  // before every object's first component
        // Looks up the next entry by order, since the current one may be erased and a Start may
        // change the set. After {5, 1} comes the nearest later entry, such as {5, 2}.
        for (auto next = waitingToStart.begin(); next != waitingToStart.end();
             next = waitingToStart.upper_bound(visited)) {
            Component& component = **next;
            visited = OrderOf(component);
            if (component.IsActiveAndEnabled()) {
                waitingToStart.erase(next);
                component.waiting = false;
                component.started = true;
                // RunStarts precedes RunUpdates in Tick, so a component gets its first Update in
                // the frame it starts.
                if (component.receivesUpdates) {
                    Enlist(updating, component);
                }
                startedAny = true;
                component.Start();
            } else if (component.owner->destroyed || !component.owner->ActiveInHierarchy()) {
                // Showing the object again lists it anew; a merely disabled one stays listed.
                waitingToStart.erase(next);
                component.waiting = false;
            }
        }
    }
}

void Scene::RunUpdates() {
    // Index loop: an Update that loads a scene at once takes components out of the list.
    for (size_t i = 0; i < updating.size(); ++i) {
        Component& component = *updating[i];
        // Asked at its turn, as an earlier Update may have disabled or destroyed it.
        if (component.IsActiveAndEnabled()) {
            component.Update();
        }
    }
}

void Scene::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return;
    }
    // WaitForSeconds reads the scene's clock through the promise, so this must be set before the
    // first resume.
    handle.promise().scene = this;
    // Runs up to the first wait at once. A routine that ends without waiting is freed here and
    // never listed.
    handle.resume();
    if (handle.done()) {
        handle.destroy();
        return;
    }
    routines.push_back({&owner, handle});
}

void Scene::RunRoutines() {
    // Routines started while resuming others wait for the next frame.
    size_t count = routines.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy, because a resumed routine may start others and so move the vector's entries.
        RunningRoutine running = routines[i];
        if (!running.handle || !running.owner->IsActiveAndEnabled()) {
            continue;
        }
        auto& promise = running.handle.promise();
        // Written as a negated >= so that a NaN wake time never comes due.
        if ((promise.wakeAt && !(Time() >= *promise.wakeAt)) || (promise.ready && !promise.ready())) {
            continue;
        }
        // Both conditions are cleared before resuming, as the next wait sets only its own; a
        // leftover one would have to hold as well.
        promise.wakeAt.reset();
        promise.ready = nullptr;
        running.handle.resume();
        if (running.handle.done()) {
            running.handle.destroy();
            routines[i].handle = {};
        }
    }
    std::erase_if(routines, [](const RunningRoutine& r) { return !r.handle; });
}

void Scene::StopRoutinesOf(const Component& component) {
    for (auto& running : routines) {
        if (running.owner == &component && running.handle) {
            running.handle.destroy();
            // The entry stays, with an empty handle that the loops skip, until a later sweep
            // removes it.
            running.handle = {};
        }
    }
}

void Scene::FlushDestroyed() {
    if (pendingDestroy.empty()) {
        return;
    }
    // An OnDestroy may destroy further objects; they go in this same pass.
    for (size_t i = 0; i < pendingDestroy.size(); ++i) {
        SceneObject& object = *pendingDestroy[i];
        for (auto& component : object.components) {
            StopRoutinesOf(*component);
            // A component that never had its Awake gets no OnDestroy either.
            if (component->awoken) {
                component->OnDestroy();
            }
        }
    }
    for (SceneObject* object : pendingDestroy) {
        // Only a surviving parent needs its child list mended; a destroyed one is freed in this
        // same flush.
        if (object->parent && !object->parent->destroyed) {
            std::erase(object->parent->children, object);
        }
        std::erase(persistent, object);
        // A flush in the middle of a build would otherwise leave Build holding a freed object.
        std::erase(building, object);
    }
    pendingDestroy.clear();
    // The lists of components are swept before the objects are freed, because this test reads each
    // component's owner.
    auto gone = [](const Component* component) { return component->owner->destroyed; };
    std::erase_if(waitingToStart, gone);
    std::erase_if(updating, gone);
    std::erase_if(routines, [](const RunningRoutine& r) { return !r.handle; });
    std::erase_if(objects, [](const std::unique_ptr<SceneObject>& object) { return object->destroyed; });
}

// Among objects of the same name the one made first is found.
SceneObject* Scene::FindObject(std::string_view name) const {
    for (const auto& object : objects) {
        if (!object->destroyed && object->name == name) {
            return object.get();
        }
    }
    return nullptr;
}

void Scene::RunGui(Gui& gui) {
    ForEachLiveComponent([&](Component& component) {
        // Hidden and destroyed objects are already left out; this also holds back components whose
        // Start is still to come.
        if (component.started && component.enabled) {
            component.OnGUI(gui);
        }
    });
}
