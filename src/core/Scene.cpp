#include "core/Scene.h"

#include <algorithm>

#include "core/Gui.h"
#include "core/Http.h"

Scene::~Scene() {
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
    if (parent) {
        parent->children.push_back(&object);
    }
    if (buildDepth > 0) {
        building.push_back(&object);
    } else {
        object.entered = !parent || parent->entered;
    }
    MarkStructureChanged();
    return object;
}

void Scene::Build(const std::function<void()>& make) {
    ++buildDepth;
    make();
    if (--buildDepth > 0) {
        return;
    }
    std::vector<SceneObject*> made;
    made.swap(building);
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

void Scene::Awaken(Component& component) {
    if (component.awoken) {
        return;
    }
    component.awoken = true;
    ++unstarted;
    component.Awake();
}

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
        std::erase(object.parent->children, &object);
        object.parent = nullptr;
    }
    if (std::find(persistent.begin(), persistent.end(), &object) == persistent.end()) {
        persistent.push_back(&object);
    }
}

void Scene::AddScene(int index, Builder builder) {
    builders[index] = std::move(builder);
}

void Scene::LoadScene(int index) {
    pendingLoad = index;
}

void Scene::LoadSceneNow(int index) {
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
    quitRequested = true;
    ForEachLiveComponent([](Component& component) {
        if (component.awoken) {
            component.OnApplicationQuit();
        }
    });
}

void Scene::Tick(float dt) {
    deltaTime = dt;
    time += dt;
    ++frameCount;
    if (unstarted > 0) {
        RunStarts();
    }
    RunUpdates();
    if (services.http) {
        services.http->Poll();
    }
    RunRoutines();
    FlushDestroyed();
    if (pendingLoad >= 0) {
        int index = std::exchange(pendingLoad, -1);
        Rebuild(index);
    }
}

void Scene::RunStarts() {
    // A Start may make further objects; they start in this same pass.
    bool startedAny = true;
    while (startedAny && unstarted > 0) {
        startedAny = false;
        for (size_t i = 0; i < objects.size(); ++i) {
            SceneObject& object = *objects[i];
            for (size_t j = 0; j < object.components.size(); ++j) {
                Component& component = *object.components[j];
                if (component.awoken && !component.started && component.IsActiveAndEnabled()) {
                    component.started = true;
                    --unstarted;
                    startedAny = true;
                    component.Start();
                }
            }
        }
    }
}

void Scene::RunUpdates() {
    for (size_t i = 0; i < objects.size(); ++i) {
        SceneObject& object = *objects[i];
        for (size_t j = 0; j < object.components.size(); ++j) {
            Component& component = *object.components[j];
            if (component.receivesUpdates && component.started && component.IsActiveAndEnabled()) {
                component.Update();
            }
        }
    }
}

void Scene::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return;
    }
    handle.promise().scene = this;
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
        RunningRoutine running = routines[i];
        if (!running.handle || !running.owner->IsActiveAndEnabled()) {
            continue;
        }
        auto& promise = running.handle.promise();
        if (promise.ready && !promise.ready()) {
            continue;
        }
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
            if (component->awoken) {
                if (!component->started) {
                    --unstarted;
                }
                component->OnDestroy();
            }
        }
    }
    for (SceneObject* object : pendingDestroy) {
        if (object->parent && !object->parent->destroyed) {
            std::erase(object->parent->children, object);
        }
        std::erase(persistent, object);
        std::erase(building, object);
    }
    pendingDestroy.clear();
    std::erase_if(routines, [](const RunningRoutine& r) { return !r.handle; });
    std::erase_if(objects, [](const std::unique_ptr<SceneObject>& object) { return object->destroyed; });
}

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
        if (component.started && component.enabled) {
            component.OnGUI(gui);
        }
    });
}
