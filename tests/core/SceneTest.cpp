/*
 * Pins down when a Scene calls its components and in which order, along with object lookup,
 * prefabs, scene loads and the structure version. Probe components append each lifecycle call to a
 * journal, and a test compares the whole journal with the expected list, so a missing, extra or
 * misplaced call fails it. The journal is shared by reference and declared before the scene,
 * because probes still write to it while the scene is torn down. Awake comes from building or
 * showing objects; Start and Update come from Tick.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Scene.h"

namespace {

// Writes every lifecycle call it gets into a shared journal.
class Probe : public Component {
public:
    // The parameters hide the fields of the same name, so the initialisers bind and move the
    // arguments. The journal is kept as a reference, which lets several probes record one common
    // order.
    Probe(std::vector<std::string>& journal, std::string name) : journal(journal), name(std::move(name)) {}
    void Awake() override { journal.push_back(name + ".Awake"); }
    void Start() override { journal.push_back(name + ".Start"); }
    void Update() override { journal.push_back(name + ".Update"); }
    void OnApplicationQuit() override { journal.push_back(name + ".Quit"); }
    void OnDestroy() override { journal.push_back(name + ".Destroy"); }

    std::vector<std::string>& journal;
    std::string name;
};

using Journal = std::vector<std::string>;

TEST(SceneLifecycle, AwakeRunsOnceWhenTheObjectEntersActive) {
    Journal journal;  // outlives the scene, which still reports OnDestroy when it goes
    Scene scene;
    SceneObject* hidden = nullptr;
    // Build holds Awake back until its function returns, so objects can be wired to each other
    // first. The hidden object's probe gets no Awake at that point either.
    scene.Build([&] {
        SceneObject& shown = scene.CreateObject("shown");
        shown.AddComponent<Probe>(journal, "a");
        hidden = &scene.CreateObject("hidden");
        hidden->SetActive(false);
        hidden->AddComponent<Probe>(journal, "b");
        // Wiring done inside the build is in place before Awake.
        EXPECT_TRUE(journal.empty());
    });
    EXPECT_EQ(journal, Journal{"a.Awake"});

    // The first showing brings the Awake that was held back; hiding and showing again must not
    // bring a second one.
    hidden->SetActive(true);
    hidden->SetActive(false);
    hidden->SetActive(true);
    EXPECT_EQ(journal, (Journal{"a.Awake", "b.Awake"}));
}

TEST(SceneLifecycle, StartRunsOnceBeforeTheFirstUpdate) {
    Journal journal;
    Scene scene;
    scene.CreateObject("o").AddComponent<Probe>(journal, "p");
    scene.Tick(0.1f);
    scene.Tick(0.1f);
    EXPECT_EQ(journal, (Journal{"p.Awake", "p.Start", "p.Update", "p.Update"}));
}

TEST(SceneLifecycle, InactiveObjectsAndTheirChildrenGetNoFrameCalls) {
    Journal journal;
    Scene scene;
    SceneObject& parent = scene.CreateObject("parent");
    SceneObject& child = scene.CreateObject("child", &parent);
    child.AddComponent<Probe>(journal, "c");
    scene.Tick(0.1f);
    parent.SetActive(false);
    // Hiding the parent leaves the child's own flag alone and changes only its state in the
    // hierarchy. Frame calls and FindObjectOfType go by the latter, so the probe is neither
    // updated nor found.
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    scene.Tick(0.1f);
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.Start", "c.Update"}));
    EXPECT_EQ(scene.FindObjectOfType<Probe>(), nullptr);
}

TEST(SceneLifecycle, DestroyedObjectsGoAtTheEndOfTheFrame) {
    Journal journal;
    Scene scene;
    SceneObject& parent = scene.CreateObject("parent");
    parent.AddComponent<Probe>(journal, "p");
    scene.CreateObject("child", &parent).AddComponent<Probe>(journal, "c");
    scene.Tick(0.1f);
    journal.clear();

    scene.Destroy(parent);
    EXPECT_EQ(scene.FindObjectOfType<Probe>(), nullptr) << "a destroyed object is no longer found";
    EXPECT_EQ(scene.Objects().size(), 2u) << "but it stays in memory until the frame ends";
    EXPECT_TRUE(journal.empty());
    scene.Tick(0.1f);
    // Neither probe is updated in the frame that removes them, and the parent's OnDestroy comes
    // before the child's. Destroying the parent is enough to take the child along.
    EXPECT_EQ(journal, (Journal{"p.Destroy", "c.Destroy"}));
    EXPECT_EQ(scene.FindObject("child"), nullptr);
    EXPECT_TRUE(scene.Objects().empty());
}

TEST(SceneLifecycle, QuitRunsEveryQuitHandlerOnce) {
    Journal journal;
    Scene scene;
    scene.CreateObject("a").AddComponent<Probe>(journal, "a");
    scene.CreateObject("b").AddComponent<Probe>(journal, "b");
    // Drops the two Awakes, so that the journal holds nothing but what the two Quit calls cause.
    journal.clear();
    scene.Quit();
    scene.Quit();
    EXPECT_EQ(journal, (Journal{"a.Quit", "b.Quit"}));
    EXPECT_TRUE(scene.QuitRequested());
}

TEST(SceneObjects, InstantiateBuildsTheTemplateUnderItsParent) {
    Journal journal;
    Scene scene;
    SceneObject& content = scene.CreateObject("content");
    // A prefab is a name and a function that fills in the root it is given. This one captures the
    // scene and the journal by reference, so it must not be used after they are gone.
    Prefab row{"row", [&](SceneObject& root) {
                   root.AddComponent<Probe>(journal, "row");
                   scene.CreateObject("label", &root);
               }};
    SceneObject& first = scene.Instantiate(row, &content);
    SceneObject& second = scene.Instantiate(row, &content);
    // Comparing addresses shows that both copies hang under content, in the order they were made.
    EXPECT_EQ(content.Children(), (std::vector<SceneObject*>{&first, &second}));
    EXPECT_NE(first.FindChild("label"), nullptr);
    EXPECT_EQ(journal, (Journal{"row.Awake", "row.Awake"}));
    EXPECT_EQ(scene.FindObjectsOfType<Probe>().size(), 2u);
}

TEST(SceneLoading, ALoadKeepsTheKeptAliveObjectsAndRebuildsTheRest) {
    Journal journal;
    Scene scene;
    // Counts the runs of the scene's build function and numbers its probes, so the journal can
    // tell the object of the first load (battle1) from that of the second (battle2).
    int builds = 0;
    scene.AddScene(0, [&](Scene& s) {
        ++builds;
        s.CreateObject("battle").AddComponent<Probe>(journal, "battle" + std::to_string(builds));
    });
    scene.LoadSceneNow(0);
    SceneObject& saver = scene.CreateObject("saver");
    saver.AddComponent<Probe>(journal, "saver");
    scene.DontDestroyOnLoad(saver);
    scene.Tick(0.1f);
    journal.clear();

    scene.LoadScene(0);
    EXPECT_EQ(builds, 1) << "a load waits for the end of the frame";
    scene.Tick(0.1f);
    EXPECT_EQ(builds, 2);
    // The old scene still plays its last frame in full. After the updates its object is destroyed,
    // and only then is the new one built and awakened; saver gets neither a Destroy nor a second
    // Awake.
    EXPECT_EQ(journal, (Journal{"battle1.Update", "saver.Update", "battle1.Destroy", "battle2.Awake"}));
    EXPECT_EQ(scene.FindObject("saver"), &saver);
    EXPECT_EQ(scene.Objects().size(), 2u);
}

}  // namespace

namespace {

TEST(SceneObjects, EveryChangeAViewMustRedrawMovesTheStructureVersion) {
    Scene scene;
    uint64_t version = scene.StructureVersion();
    // Compares with the version seen at the previous call and then takes the current one as the
    // new base, so each check covers just the step before it. Calling it twice after one step
    // would give false the second time.
    auto changed = [&] {
        bool moved = scene.StructureVersion() != version;
        version = scene.StructureVersion();
        return moved;
    };
    SceneObject& object = scene.CreateObject("o");
    EXPECT_TRUE(changed()) << "made";
    struct Plain : Component {};
    object.AddComponent<Plain>();
    EXPECT_TRUE(changed()) << "a component added later";
    object.SetActive(false);
    EXPECT_TRUE(changed()) << "hidden";
    object.SetActive(false);
    EXPECT_FALSE(changed()) << "hidden again changes nothing";
    scene.Destroy(object);
    EXPECT_TRUE(changed()) << "destroyed";
    // The first of these frames removes the destroyed object from memory. That does not move the
    // version again, since Destroy has already done so.
    scene.Tick(0.1f);
    scene.Tick(0.1f);
    EXPECT_FALSE(changed()) << "quiet frames";
}

}  // namespace

namespace {

// A probe that, at its Start, runs what the test gives it (making or showing objects mid-pass).
class Starter : public Probe {
public:
    // The function runs within the scene's Start pass and may use locals of the test by reference,
    // so these must still exist when the frame is played.
    Starter(Journal& journal, std::string name, std::function<void()> atStart)
        : Probe(journal, std::move(name)), atStart(std::move(atStart)) {}
    void Start() override {
        Probe::Start();
        atStart();
    }
    std::function<void()> atStart;
};

// The calls of one frame, without the Awakes that happened during it.
Journal FrameCalls(Scene& scene, Journal& journal) {
    // Calls made before the frame are dropped here, among them the Awakes of objects just created.
    // The filter after the tick removes those caused by a Start during the frame. The caller's
    // journal is left cleared and filtered too.
    journal.clear();
    scene.Tick(0.1f);
    std::erase_if(journal, [](const std::string& call) { return call.ends_with(".Awake"); });
    return journal;
}

TEST(SceneFrameOrder, CallsFollowTheObjectsCreationThenTheirComponentsOrder) {
    Journal journal;
    Scene scene;
    SceneObject& first = scene.CreateObject("first");
    first.SetActive(false);
    first.AddComponent<Probe>(journal, "a");
    SceneObject& second = scene.CreateObject("second");
    second.AddComponent<Probe>(journal, "b");
    // The first object is hidden, so its probe is left out of both passes.
    EXPECT_EQ(FrameCalls(scene, journal), (Journal{"b.Start", "b.Update"}));

    // Shown later and given a component later, the first object still comes first.
    first.SetActive(true);
    // The new probes are added in the order c, d, yet d comes before c because its object was
    // created first. All Starts run before any Update, and b, which started in the frame before,
    // is only updated.
    second.AddComponent<Probe>(journal, "c");
    first.AddComponent<Probe>(journal, "d");
    EXPECT_EQ(FrameCalls(scene, journal),
              (Journal{"a.Start", "d.Start", "c.Start", "a.Update", "d.Update", "b.Update", "c.Update"}));
}

TEST(SceneFrameOrder, WhatAStartBringsStartsInTheSameFrame) {
    Journal journal;
    Scene scene;
    SceneObject& hidden = scene.CreateObject("hidden");
    hidden.AddComponent<Probe>(journal, "early");
    // Lets early have its Start now, so that being hidden and shown again later brings it an
    // Update but no second Start.
    scene.Tick(0.1f);
    hidden.SetActive(false);
    // One Start shows an object made before it and makes one after it.
    scene.CreateObject("maker").AddComponent<Starter>(journal, "maker", [&] {
        hidden.AddComponent<Probe>(journal, "shown");
        hidden.SetActive(true);
        scene.CreateObject("made").AddComponent<Probe>(journal, "made");
    });
    // The object made after maker starts next, while shown, which sits on an object before maker,
    // starts after that. The updates then follow creation order again, whatever the order of the
    // Starts was.
    EXPECT_EQ(FrameCalls(scene, journal), (Journal{"maker.Start", "made.Start", "shown.Start", "early.Update",
                                                   "shown.Update", "maker.Update", "made.Update"}));
}

TEST(SceneFrameOrder, AComponentHiddenBeforeItsFirstFrameStartsWhenShown) {
    Journal journal;
    Scene scene;
    SceneObject& panel = scene.CreateObject("panel");
    SceneObject& detail = scene.CreateObject("detail", &panel);
    detail.AddComponent<Probe>(journal, "p");
    // The probe has had its Awake but no frame yet. Its Start has to stay pending through the
    // hidden frames instead of being lost, and it depends on a parent's state, not on its own
    // object's.
    panel.SetActive(false);
    EXPECT_TRUE(FrameCalls(scene, journal).empty());
    EXPECT_TRUE(FrameCalls(scene, journal).empty());
    panel.SetActive(true);
    EXPECT_EQ(FrameCalls(scene, journal), (Journal{"p.Start", "p.Update"}));
}

TEST(SceneFrameOrder, ADisabledComponentWaitsToStartUntilEnabled) {
    Journal journal;
    Scene scene;
    Probe& probe = scene.CreateObject("o").AddComponent<Probe>(journal, "p");
    // Disabling acts on one component while its object stays active. Before the first frame it
    // delays Start; after it, as at the end of this test, it just stops Update.
    probe.enabled = false;
    EXPECT_TRUE(FrameCalls(scene, journal).empty());
    probe.enabled = true;
    EXPECT_EQ(FrameCalls(scene, journal), (Journal{"p.Start", "p.Update"}));
    probe.enabled = false;
    EXPECT_TRUE(FrameCalls(scene, journal).empty());
}

TEST(SceneFrameOrder, AKeptObjectTakenFromAHiddenParentStarts) {
    Journal journal;
    Scene scene;
    SceneObject& parent = scene.CreateObject("parent");
    SceneObject& saver = scene.CreateObject("saver", &parent);
    saver.AddComponent<Probe>(journal, "saver");
    parent.SetActive(false);
    EXPECT_TRUE(FrameCalls(scene, journal).empty());
    // The parent stays hidden, so the Start in the next frame shows that saver no longer depends
    // on it once it is kept alive.
    scene.DontDestroyOnLoad(saver);
    EXPECT_EQ(FrameCalls(scene, journal), (Journal{"saver.Start", "saver.Update"}));
}

TEST(SceneFrameOrder, DestroyedComponentsGetNoFrameCallsAfterDestroy) {
    Journal journal;
    Scene scene;
    SceneObject& started = scene.CreateObject("started");
    started.AddComponent<Probe>(journal, "s");
    SceneObject& kept = scene.CreateObject("kept");
    kept.AddComponent<Probe>(journal, "k");
    scene.Tick(0.1f);
    SceneObject& unstarted = scene.CreateObject("unstarted");
    unstarted.AddComponent<Probe>(journal, "u");
    // Both are destroyed between frames. The one that never started gets no Start any more, but it
    // did get its Awake and so still gets its OnDestroy, at the end of the frame after k's Update.
    scene.Destroy(started);
    scene.Destroy(unstarted);
    EXPECT_EQ(FrameCalls(scene, journal), (Journal{"k.Update", "s.Destroy", "u.Destroy"}));
    EXPECT_EQ(FrameCalls(scene, journal), Journal{"k.Update"});
    EXPECT_EQ(scene.Objects().size(), 1u);
}

}  // namespace
