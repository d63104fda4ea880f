// The whole game in a shown window of a given size, signed in or at the title screen: fresh, or far
// along with big numbers, a full bag and six worn items upgraded and starred.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QSize>
#include <memory>
#include <string>

#include "app/view/GameWindow.h"
#include "battle/BattleSystem.h"
#include "core/Button.h"
#include "core/Scene.h"
#include "core/StaticFields.h"
#include "equipment/Equipment.h"
#include "player/Player.h"
#include "scene/GameScene.h"
#include "scene/TabBar.h"
#include "screens/EquipmentUI.h"
#include "screens/InventoryItemUI.h"
#include "screens/ItemDetailUI.h"
#include "support/TestServices.h"

class GameScreens {
public:
    // The game as it opens at that size: in the game, or at the title screen when not signed in.
    explicit GameScreens(QSize size, bool signedIn = true)
        : window({scene, [this](float dt) { scene.Tick(dt); }, [this] { scene.Quit(); }}, QString(), size) {
        ResetGameState();
        if (!signedIn) {
            services.accounts.signedIn.reset();
        }
        scene.AddScene(GAME_SCENE, BuildGameScene);
        scene.LoadSceneNow(GAME_SCENE);
        window.show();
        Frames(30);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            window.RunFrame(1.0f / GameWindow::FRAMES_PER_SECOND);
            QApplication::processEvents();
        }
    }

    // Far into the game: numbers that run long, a bag of forty items of every rarity and six worn
    // items, upgraded and starred. The fight stands still so that the numbers stay as set.
    void LateGame() {
        BattleSystem::instance->enabled = false;
        Player::playerLevel = BigInt::Pow(10, 12) + 7;
        Player::playerGold = BigInt::Pow(7, 80);
        Player::playerExp = BigInt::Pow(3, 90);
        Player::playerMaxExp = BigInt::Pow(3, 91);
        Player::palayerstar = 123456789;
        Player::availableStatPoints = BigInt::Pow(10, 12);
        for (int i = 0; i < 40; ++i) {
            Player::inventory.push_back(
                Item(i % EnumCount<EquipmentType>, i % EnumCount<EquipmentRarity>, i));
        }
        EquipmentUI::Instance->UpdateUI();
        for (int slot = 0; slot < EnumCount<EquipmentType>; ++slot) {
            EquipmentUI::Instance->itemDetail->OnEquip(Item(slot, EnumCount<EquipmentRarity> - 1, 99 + slot));
        }
        BattleSystem::instance->Se(MonsterType::Sky, MonsterRank::Supergod, 10000);
        BattleSystem::instance->UpdateDisplay();
        Frames(SETTLING_FRAMES);
    }

    // The tab's button clicked as a player clicks it, counted from 0.
    void OpenTab(int index) {
        FindTabButton(scene, index)->Click();
        Frames(SETTLING_FRAMES);
    }
    // The detail of the first item in the bag, from the equipment tab.
    void OpenDetail() {
        OpenTab(1);
        SceneObject* row = EquipmentUI::Instance->inventoryContent->Children().front();
        row->GetComponent<InventoryItemUI>()->button->Click();
        Frames(SETTLING_FRAMES);
    }

    // A change climbs the nested layouts one posted event at a time: a few frames settle it, as
    // the first frames after a press do for a player.
    static constexpr int SETTLING_FRAMES = 10;

    TestServices services;
    Scene scene{services.record};
    GameWindow window;

private:
    static EquipmentPtr Item(int slot, int rarity, int upgrades) {
        auto item = std::make_shared<Equipment>();
        item->type = static_cast<EquipmentType>(slot);
        item->rarity = static_cast<EquipmentRarity>(rarity);
        item->level = BigInt::Pow(10, 6) + upgrades;
        item->upgradeLevel = BigInt(upgrades) * 1000;
        item->ascendinglevel = upgrades % 11;
        item->health = item->attack = item->defense = BigInt::Pow(10, 30);
        item->isSetItem = upgrades % 2 == 0;
        item->setType = static_cast<MonsterType>(upgrades % 6);
        return item;
    }
};
