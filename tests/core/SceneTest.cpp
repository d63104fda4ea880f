#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Scene.h"

namespace {

// Writes every lifecycle call it gets into a shared journal.
class Probe : public Component {
public:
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
    EXPECT_EQ(journal, (Journal{"p.Destroy", "c.Destroy"}));
    EXPECT_EQ(scene.FindObject("child"), nullptr);
    EXPECT_TRUE(scene.Objects().empty());
}

TEST(SceneLifecycle, QuitRunsEveryQuitHandlerOnce) {
    Journal journal;
    Scene scene;
    scene.CreateObject("a").AddComponent<Probe>(journal, "a");
    scene.CreateObject("b").AddComponent<Probe>(journal, "b");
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
    Prefab row{"row", [&](SceneObject& root) {
                   root.AddComponent<Probe>(journal, "row");
                   scene.CreateObject("label", &root);
               }};
    SceneObject& first = scene.Instantiate(row, &content);
    SceneObject& second = scene.Instantiate(row, &content);
    EXPECT_EQ(content.Children(), (std::vector<SceneObject*>{&first, &second}));
    EXPECT_NE(first.FindChild("label"), nullptr);
    EXPECT_EQ(journal, (Journal{"row.Awake", "row.Awake"}));
    EXPECT_EQ(scene.FindObjectsOfType<Probe>().size(), 2u);
}

TEST(SceneLoading, ALoadKeepsTheKeptAliveObjectsAndRebuildsTheRest) {
    Journal journal;
    Scene scene;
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
    EXPECT_EQ(journal, (Journal{"battle1.Update", "saver.Update", "battle1.Destroy", "battle2.Awake"}));
    EXPECT_EQ(scene.FindObject("saver"), &saver);
    EXPECT_EQ(scene.Objects().size(), 2u);
}

}  // namespace

namespace {

TEST(SceneObjects, EveryChangeAViewMustRedrawMovesTheStructureVersion) {
    Scene scene;
    uint64_t version = scene.StructureVersion();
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
    scene.Tick(0.1f);
    scene.Tick(0.1f);
    EXPECT_FALSE(changed()) << "quiet frames";
}

}  // namespace
