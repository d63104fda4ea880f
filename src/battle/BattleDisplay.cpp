/*
 * Copies the numbers of the player and the current monster into status.values, then passes the
 * text elements and both health bars to status.Show(). The numbers must be in place before that
 * call. Without a monster Gailv() still runs, but the values stay as they were last taken.
 */
#include "battle/BattleSystem.h"
#include "player/Player.h"

namespace {
// The drop chance of each rarity, in the order of the rarities.
const float* const RARITY_CHANCES[] = {
    &Monster::commondl, &Monster::uncommondl,  &Monster::superiordl,    &Monster::raredl,
    &Monster::epicdl,   &Monster::legendarydl, &Monster::transcendendl,
};
}  // namespace

// The values are taken now; the texts are made from them when somebody reads one.
void BattleSystem::UpdateDisplay() {
    Gailv();
    if (!currentMonster) {
        return;
    }
    const Monster& monster = *currentMonster;
    // A reference, so the assignments below write straight into the status.
    StatusDisplay::Values& v = status.values;
    v.level = Player::playerLevel;
    v.health = Player::playerCurrentHealth;
    v.maxHealth = Player::playerMaxHealth;
    v.attack = Player::playerAttack;
    v.defense = Player::playerDefense;
    v.percentages = Player::SidePercentages();
    v.exp = Player::playerExp;
    v.maxExp = Player::playerMaxExp;
    v.gold = Player::playerGold;
    v.starStones = Player::palayerstar;
    v.statPoints = Player::availableStatPoints;
    v.strength = Player::strength;
    v.endurance = Player::endurance;
    v.vitality = Player::vitality;
    v.monsterLevel = monster.level;
    v.monsterHealth = monster.currentHealth;
    v.monsterMaxHealth = monster.maxHealth;
    v.monsterAttack = monster.attack;
    v.monsterDefense = monster.defense;
    v.monsterGold = monster.goldReward;
    v.monsterExp = monster.expReward;
    for (size_t i = 0; i < v.dropPercents.size(); ++i) {
        // The table holds addresses, so the chance is read as it stands now; a fraction of 0.25
        // becomes 25. `dropPercents` may have no more entries than the table's seven, in the same
        // order.
        v.dropPercents[i] = *RARITY_CHANCES[i] * 100;
    }
    v.setPercent = Monster::chestplatedl1 * 100;
    v.sidePercent = Monster::chestplatedl * 100;
    // Monster::Dlxs is added to all three bonuses, so a change to it moves them together.
    v.allBonus = Monster::zbxs + Monster::Dlxs;
    v.setBonus = Monster::tzxs + Monster::Dlxs;
    v.sideBonus = Monster::fsxxs + Monster::Dlxs;
    v.speedMax = attackSpeedMultiplierMax;
    v.speed = attackSpeedMultiplier;
    status.Show({uiText_PlayerLevel, uiText_palayerstar, uiText_AvailableStatPoints, uiText_MonsterLevel,
                 uiText_zbglText, uiText_dqzjText, uiText_gjsd, uiText_PlayerHealth, uiText_MonsterHealth,
                 playerHealthBar, monsterHealthBar});
}
