// The game scene as the player gets it, after its first frame, on fresh class-wide state, with the
// widgets of every screen at hand by object name and the engine's warnings kept.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "battle/BattleSystem.h"
#include "core/Button.h"
#include "core/InputField.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/Text.h"
#include "support/GameSceneFixture.h"

// The engine's warnings while it lives.
class WarningLog {
public:
    WarningLog() {
        id = Log::Subscribe([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning) {
                lines.emplace_back(line);
            }
        });
    }
    ~WarningLog() { Log::Unsubscribe(id); }
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;

    std::vector<std::string> lines;

private:
    int id = 0;
};

class ScreensTest : public ::testing::Test, protected GameSceneFixture {
protected:
    ScreensTest() : GameSceneFixture(1) {}
    void SetUp() override {
        Build();
        BeforeFirstFrame();
        Frames(1);
        battle = BattleSystem::instance;
        ASSERT_NE(battle, nullptr);
    }
    // What a test puts into the scene before its components start.
    virtual void BeforeFirstFrame() {}

    template <class W>
    W& WidgetOf(std::string_view name) {
        SceneObject* object = scene.FindObject(name);
        EXPECT_NE(object, nullptr) << name;
        W* widget = object ? object->GetComponent<W>() : nullptr;
        EXPECT_NE(widget, nullptr) << name;
        return *widget;
    }
    void Click(std::string_view name) { WidgetOf<Button>(name).Click(); }
    // An edit by the player: the new text, and the field's event when it changed.
    void Type(std::string_view name, std::string text) {
        WidgetOf<InputField>(name).SetText(std::move(text));
    }
    const std::string& TextOf(std::string_view name) { return WidgetOf<Text>(name).GetText(); }
    bool Active(std::string_view name) { return scene.FindObject(name)->ActiveInHierarchy(); }
    // Whole seconds of the game, one frame a second.
    void Seconds(int count) {
        for (int i = 0; i < count; ++i) {
            scene.Tick(1.0f);
        }
    }

    BattleSystem* battle = nullptr;
};
