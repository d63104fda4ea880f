/*
 * Pays out a kill in steps that KillSequence calls in a fixed order: experience and gold first,
 * then the levels they buy, then the star-stone draw, and last the item drop together with the
 * next monster. The steps pass nothing to each other directly; they work on currentMonster and on
 * the static Player values. zbjj replaces currentMonster, so a step that needs the fallen monster
 * has to run before it.
 */
#include "battle/BattleSystem.h"
#include "battle/ExperienceCurve.h"
#include "battle/InventoryDisplay.h"
#include "core/Format.h"
#include "core/Log.h"
#include "core/Random.h"
#include "equipment/Equipment.h"
#include "player/Player.h"

void BattleSystem::EXPandGOLDJJ() {
    if (!currentMonster) {
        return;
    }
    const Monster& monster = *currentMonster;
    MonsterTotalGold += monster.goldReward;
    MonsterTotalExp += monster.expReward;
    Player::playerExp += monster.expReward;
    Player::playerGold += monster.goldReward;
    if (Log::HasListeners()) {
        Log::Info(Format("获得经验: {0}, 获得金币: {1}", monster.expReward, monster.goldReward));
    }
    AddBattleLogLater(LogType::Info,
                      "获得 <color=orange>{0:F2}</color> 经验值和 <color=gold>{1:F2}</color> 金币",
                      monster.expReward, monster.goldReward);
}

void BattleSystem::UPJJ() {
    if (Player::playerExp < Player::playerMaxExp) {
        return;
    }
    // Kept because the points owed are the difference in levels. At level 1 with 3500 experience
    // and playerMaxExp 1000, Spend returns level 3 with 500 left and 3000 needed, which makes 2
    // points.
    BigInt oldLevel = Player::playerLevel;
    // One payout may be worth any number of levels, a point for each; they are worked out at once.
    ExperienceCurve::Progress reached =
        ExperienceCurve::Spend({Player::playerLevel, Player::playerExp, Player::playerMaxExp});
    Player::playerLevel = reached.level;
    Player::playerExp = reached.exp;
    Player::playerMaxExp = reached.maxExp;
    Player::availableStatPoints += Player::playerLevel - oldLevel;
    // Also refills the player's health, so gaining a level heals fully.
    CalculatePlayerStats();
    UpdateDisplay();
    if (Log::HasListeners()) {
        Log::Info(Format("玩家升级到 {0} 级，获得1点属性点", Player::playerLevel));
    }
    AddBattleLogWithSmartColors(Format("玩家升级了！当前等级: {0}，获得{1}点属性点", Player::playerLevel,
                                       Player::playerLevel - oldLevel),
                                LogType::LevelUp);
}

void BattleSystem::sxjj() {
    // 0.004999999888241291 is 0.005 as the nearest single-precision value: one stone in 200 kills.
    double chance = (static_cast<int>(rarity) + 1) * 0.004999999888241291;
    double draw = Random::Value();
    // With rarity at value 0, a draw of 0.004 wins a stone and a draw of 0.005 does not.
    if (chance > draw) {
        ++Player::palayerstar;
        AddBattleLogWithSmartColors("获得一个强化石", LogType::Info);
    }
}

void BattleSystem::zbjj() {
    if (!currentMonster || currentMonster->currentHealth > 0) {
        return;
    }
    // An empty pointer means no drop; the screen refresh and the next monster below still follow.
    if (EquipmentPtr item = currentMonster->DropEquipment()) {
        if (Player::inventory.size() < Player::MAX_INVENTORY_SIZE) {
            Player::inventory.push_back(item);
            std::string message = Format("获得了 {0} (Lv.{1})", item->type, item->level);
            Log::Info(message);
            AddBattleLogWithSmartColors(message, LogType::Info);
            itemFound.Invoke(true);
        } else {
            // A full bag turns the find into gold on the spot; it is never kept.
            double gold = Player::DisassembleItem(item);
            std::string message = Format("背包已满，自动分解装备获得 {0} 金币", ShortestDouble(gold));
            Log::Info(message);
            AddBattleLogWithSmartColors(message, LogType::GoldGain);
            itemFound.Invoke(false);
        }
    }
    if (equipmentUI) {
        equipmentUI->UpdateUI();
    }
    // Comes last because it frees the monster that was just looted. The selectable values are read
    // at this moment, so the latest choice made through Se decides what appears.
    CreateNewMonster(selectableMonsterType, selectableMonsterRank, selectableMonsterLevel);
}

void BattleSystem::Gailv() {
    Monster::Gailv();
}
