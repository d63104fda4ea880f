/*
 * Checks how Event calls its listeners and when the widgets raise theirs or count a new version.
 * Each test hangs lambdas on an event that write into local variables, then compares what was
 * gathered. The locals are captured by reference, so they have to outlive the event's last Invoke.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Event.h"
#include "core/InputField.h"
#include "core/Text.h"
#include "core/Toggle.h"

TEST(Event, ListenersRunInOrderAndOnesAddedMeanwhileWaitForTheNextInvoke) {
    Event<int> event;
    std::vector<int> seen;
    event.AddListener([&](int v) {
        seen.push_back(v);
        // Each round adds one more of these. The one added during Invoke(1) first answers in
        // Invoke(2), giving 102, while the one added during Invoke(2) is never heard.
        event.AddListener([&](int w) { seen.push_back(100 + w); });
    });
    event.AddListener([&](int v) { seen.push_back(10 + v); });
    event.Invoke(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 11}));
    seen.clear();
    event.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{2, 12, 102}));
}

TEST(Event, RemoveAllListenersDuringInvokeLetsTheCurrentRoundFinish) {
    Event<> event;
    int calls = 0;
    event.AddListener([&] {
        ++calls;
        event.RemoveAllListeners();
    });
    event.AddListener([&] { ++calls; });
    event.Invoke();
    event.Invoke();
    // Both calls come from the first Invoke: the second listener still runs after the removal, and
    // the second Invoke finds nobody.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(event.ListenerCount(), 0u);
}

TEST(Widgets, ToggleAndInputFieldRaiseOnlyOnARealChange) {
    Toggle toggle;
    std::vector<bool> values;
    toggle.onValueChanged.AddListener([&](bool on) { values.push_back(on); });
    // A new toggle is off, so this is no change and raises nothing.
    toggle.SetIsOn(false);
    toggle.SetIsOn(true);
    toggle.SetIsOn(true);
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_EQ(values, std::vector<bool>{true});

    InputField field;
    std::vector<std::string> texts;
    field.onValueChanged.AddListener([&](const std::string& t) { texts.push_back(t); });
    uint64_t before = field.Version();
    field.SetText("12");
    field.SetText("12");
    EXPECT_EQ(texts, std::vector<std::string>{"12"});
    EXPECT_GT(field.Version(), before);
}

TEST(Widgets, SwappingATextHandsBackThePreviousOneAndCountsOnlyRealChanges) {
    Text text;
    std::string buffer = "first";
    text.SwapText(buffer);
    EXPECT_EQ(text.GetText(), "first");
    EXPECT_EQ(buffer, "");
    uint64_t version = text.Version();
    buffer = "first";
    text.SwapText(buffer);
    EXPECT_EQ(text.Version(), version) << "the same text is no change";
    buffer = "second";
    text.SwapText(buffer);
    EXPECT_EQ(text.GetText(), "second");
    EXPECT_EQ(buffer, "first");
    EXPECT_GT(text.Version(), version);
}
