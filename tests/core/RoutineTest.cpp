/*
 * Plays coroutine waits frame by frame through Scene::Tick and checks in which frame each one
 * resumes. A component method returns a Routine, StartCoroutine runs it up to its first wait, and
 * later ticks carry it on from there. Waiter and Poster write down how far they got, so a test
 * reads the notes vector or the component's fields between ticks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Scene.h"
#include "core/Services.h"
#include "support/FakeHttp.h"

namespace {

class Waiter : public Component {
public:
    explicit Waiter(std::vector<double>& notes) : resumedAt(notes) {}

    Routine WaitThenNote(float seconds) {
        co_await WaitForSeconds{seconds};
        resumedAt.push_back(GetScene().Time());
    }

    // Held by reference, so the vector must outlive the component; the tests declare it before the
    // scene.
    std::vector<double>& resumedAt;
};

TEST(Routines, AWaitOfSecondsResumesOnTheFirstFrameAtOrAfterIt) {
    std::vector<double> notes;
    Scene scene;
    auto& waiter = scene.CreateObject("w").AddComponent<Waiter>(notes);
    waiter.StartCoroutine(waiter.WaitThenNote(0.1f));
    // The frames reach 0.03, 0.06, 0.09, 0.12 and 0.15, so a wait of 0.1 ends in the fourth, and
    // the fifth shows that it does not resume twice.
    for (int i = 0; i < 5; ++i) {
        scene.Tick(0.03f);
    }
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NEAR(notes[0], 0.12, 1e-6);
}

TEST(Routines, ARoutineNeverResumesAfterItsComponentIsDestroyed) {
    std::vector<double> notes;
    Scene scene;
    SceneObject& object = scene.CreateObject("w");
    auto& waiter = object.AddComponent<Waiter>(notes);
    waiter.StartCoroutine(waiter.WaitThenNote(0.1f));
    scene.Tick(0.05f);
    scene.Destroy(object);
    scene.Tick(0.05f);  // due now, but its component is already on its way out
    scene.Tick(0.05f);
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(scene.FindObject("w"), nullptr);
}

class Poster : public Component {
public:
    std::string answer;
    bool beforeWait = false;

    Routine Send() {
        auto request = GetServices().http->Post("http://127.0.0.1/x", "{}", {});
        beforeWait = true;
        co_await WaitFor{request};
        answer = request->responseText;
        // The condition reads flag through this, so the component has to be alive whenever it is
        // checked.
        co_await WaitUntil{[this] { return flag; }};
        answer += "+flag";
    }
    bool flag = false;
};

TEST(Routines, WaitForARequestAndWaitUntilAConditionResumeBetweenFrames) {
    FakeHttp http;
    http.handler = [](HttpRequest& r) {
        r.ok = true;
        r.responseText = "pong";
    };
    Services services;
    services.http = &http;
    Scene scene(services);
    auto& poster = scene.CreateObject("p").AddComponent<Poster>();
    poster.StartCoroutine(poster.Send());
    EXPECT_TRUE(poster.beforeWait) << "the first step runs at once";
    EXPECT_TRUE(poster.answer.empty());
    scene.Tick(0.016f);
    EXPECT_EQ(poster.answer, "pong");
    poster.flag = true;
    scene.Tick(0.016f);
    EXPECT_EQ(poster.answer, "pong+flag");
}

}  // namespace
