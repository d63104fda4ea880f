// A started game scene with the real equipment panel, on a fresh player and fresh class-wide
// state. The fight stands still (the screen's tests drive the battle by hand when they need it),
// no draw drops anything, and the engine log's lines are kept for the tests to read.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleSystem.h"
#include "core/Button.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/Text.h"
#include "core/Toggle.h"
#include "equipment/Equipment.h"
#include "player/Player.h"
#include "screens/EquipmentSlot.h"
#include "screens/EquipmentUI.h"
#include "screens/InventoryItemUI.h"
#include "screens/ItemDetailUI.h"
#include "support/GameSceneFixture.h"
#include "support/ScriptedRandom.h"

class EquipmentScreenTest : public ::testing::Test, protected GameSceneFixture {
protected:
    EquipmentScreenTest() : GameSceneFixture(1) {}
    void SetUp() override {
        services.record.random = &draws;
        Start();
        // The equipment panel is the second tab.
        scene.FindObject("buttons[1]")->GetComponent<Button>()->Click();
        ui = EquipmentUI::Instance;
        detail = ui ? ui->itemDetail : nullptr;
        battle = BattleSystem::instance;
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(detail, nullptr);
        ASSERT_NE(battle, nullptr);
        battle->enabled = false;
        logSubscription = Log::Subscribe([this](LogLevel level, std::string_view line) {
            if (level != LogLevel::Info || line == "金币不足") {
                notices.emplace_back(line);
            }
        });
    }
    void TearDown() override { Log::Unsubscribe(logSubscription); }

    // A fresh item of that slot, rarity and level.
    static EquipmentPtr Item(EquipmentType type, EquipmentRarity rarity = EquipmentRarity::Common,
                             const BigInt& level = 1) {
        auto item = std::make_shared<Equipment>();
        item->type = type;
        item->rarity = rarity;
        item->level = level;
        return item;
    }
    // The item in the bag as a drop puts it there, then the screen brought up to date.
    EquipmentPtr Carry(EquipmentPtr item) {
        Player::inventory.push_back(item);
        ui->UpdateUI();
        return item;
    }
    EquipmentPtr Carry(EquipmentType type, EquipmentRarity rarity = EquipmentRarity::Common) {
        return Carry(Item(type, rarity));
    }
    // Carried, then put on from its detail panel.
    EquipmentPtr Wear(EquipmentPtr item) {
        Carry(item);
        ClickRow(item);
        detail->equipButton->Click();
        return item;
    }

    SceneObject* RowOf(const EquipmentPtr& item) const {
        auto row = ui->EquipmentObjPairs.find(item);
        return row == ui->EquipmentObjPairs.end() ? nullptr : row->second;
    }
    void ClickRow(const EquipmentPtr& item) { RowOf(item)->GetComponent<InventoryItemUI>()->button->Click(); }
    EquipmentSlot& SlotOf(EquipmentType type) const { return *ui->equipmentSlots[static_cast<int>(type)]; }
    // The rows under the list, in the order they stand, counting none that is on its way out.
    std::vector<InventoryItemUI*> ShownRows() const {
        std::vector<InventoryItemUI*> rows;
        for (SceneObject* child : ui->inventoryContent->Children()) {
            if (!child->IsDestroyed()) {
                rows.push_back(child->GetComponent<InventoryItemUI>());
            }
        }
        return rows;
    }

    const std::string& TextOf(const char* name) const {
        return scene.FindObject(name)->GetComponent<Text>()->GetText();
    }
    Toggle& ToggleOf(const char* name) const { return *scene.FindObject(name)->GetComponent<Toggle>(); }
    bool Shown(const char* name) const { return scene.FindObject(name)->ActiveInHierarchy(); }
    ScriptedRandom draws;
    EquipmentUI* ui = nullptr;
    ItemDetailUI* detail = nullptr;
    BattleSystem* battle = nullptr;
    // Warnings, errors and the "not enough" line of the engine log, in order.
    std::vector<std::string> notices;
    int logSubscription = 0;
};
