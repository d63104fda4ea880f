/*
 * Builds a monster whole in its constructor: rank sets the base stats, type and level multiply
 * them, and the rewards follow from rank, type, level and the player's bonuses at that moment.
 * Each construction also recomputes the drop rates, which are shared by the whole class rather
 * than kept per monster. Two field tables expose the state by name, one for the class-wide values
 * and one for a single monster.
 */
#include "monster/Monster.h"

#include "core/Random.h"
#include "player/Player.h"

namespace {
// The multipliers a rank puts on the base stats and on the base gold and experience.
struct RankFactors {
    long long stat;
    long long reward;
};

// Stat and reward factors part ways from Monarch upward.
RankFactors FactorsOf(MonsterRank rank) {
    // No default case, so a compiler that warns about unhandled enumerators can point here when a
    // rank is added. A value outside the enum falls through to zero factors, which make all stats
    // and rewards zero.
    switch (rank) {
        case MonsterRank::Minion:
            return {1, 1};
        case MonsterRank::Warrior:
            return {10, 10};
        case MonsterRank::Commander:
            return {100, 100};
        case MonsterRank::Monarch:
            return {2000, 1000};
        case MonsterRank::Emperor:
            return {40000, 10000};
        case MonsterRank::God:
            return {8000000, 200000};
        case MonsterRank::Supergod:
            return {16000000, 2000000};
    }
    return {0, 0};
}

// Relies on the order of the enum: every type declared from Wind to Sky counts as elemental, so a
// new type placed between them joins in.
bool IsElemental(MonsterType type) {
    return type >= MonsterType::Wind && type <= MonsterType::Sky;
}
}  // namespace

// The order matters: the type and level steps multiply what the base step assigned, and
// currentHealth is copied last so that the monster starts at its final maxHealth. A level 5
// Warrior of type Damage gets attack 10 × 200 × 5 × 5 = 50000, defense 5000 and health 50000.
Monster::Monster(MonsterType monsterType, MonsterRank monsterRank, BigInt monsterLevel)
    : type(monsterType), rank(monsterRank), level(std::move(monsterLevel)) {
    CalculateBaseStats();
    ApplyTypeBonus();
    ApplyLevelBonus();
    CalculateRewards();
    Gailv();
    currentHealth = maxHealth;
}

// Assigns rather than multiplies, so it has to come before the two bonus steps, whose work it
// would overwrite.
void Monster::CalculateBaseStats() {
    BigInt factor = FactorsOf(rank).stat;
    attack = factor * 200;
    defense = factor * 100;
    maxHealth = factor * 1000;
}

void Monster::ApplyTypeBonus() {
    switch (type) {
        case MonsterType::Gold:
        case MonsterType::Exp:
            maxHealth *= 2;
            attack *= 2;
            defense *= 2;
            return;
        case MonsterType::Damage:
            attack *= 5;
            return;
        case MonsterType::Defense:
            defense *= 5;
            return;
        case MonsterType::Health:
            maxHealth *= 5;
            return;
        default:
            break;
    }
    if (IsElemental(type)) {
        // Doubles the stats for each step of tzcs: 3 gives 8 times the stats, 0 leaves them as
        // they are. The value is read when the monster is built, so a later change does not reach
        // monsters that already exist.
        BigInt multiplier = BigInt::Pow(2, tzcs);
        attack *= multiplier;
        defense *= multiplier;
        maxHealth *= multiplier;
    }
}

void Monster::ApplyLevelBonus() {
    attack *= level;
    defense *= level;
    maxHealth *= level;
}

// The bonuses are increments on a multiplier of one, hence the + 1. With additionalGold at 2, a
// level 5 Warrior is worth 3 × 10 × 10 × 5 = 1500 gold before any draw. The rewards are fixed
// here, so bonuses gained during the fight count only from the next monster on.
void Monster::CalculateRewards() {
    BigInt gold = (Player::additionalGold + 1) * 10;
    BigInt exp = (Player::additionalExp + 1) * 100;
    BigInt reward = FactorsOf(rank).reward;
    gold *= reward;
    exp *= reward;
    switch (type) {
        case MonsterType::Gold:
            gold *= Random::Range(1, 5);
            break;
        case MonsterType::Exp:
            exp *= Random::Range(1, 5);
            break;
        case MonsterType::Damage:
        case MonsterType::Defense:
        case MonsterType::Health:
            // Experience draws first, gold second.
            exp *= Random::Range(1, 3);
            gold *= Random::Range(1, 3);
            break;
        // Elemental types draw nothing, so their rewards follow from rank, level and bonuses
        // alone.
        default:
            break;
    }
    goldReward = gold * level;
    expReward = exp * level;
}

// Works from the capitalised base rates each time, never from the previous result, so building
// many monsters does not compound the bonuses. The bonuses are percentages and so are the bases:
// Dlxs 20 and zbxs 30 make b 1.5, and a base of 8 would become 0.12. The two chestplate rates
// leave zbxs out and add fsxxs or tzxs to Dlxs instead.
void Monster::Gailv() {
    float b = (Dlxs + zbxs) / 100 + 1;
    commondl = Commondl * b / 100;
    uncommondl = Uncommondl * b / 100;
    superiordl = Superiordl * b / 100;
    raredl = Raredl * b / 100;
    epicdl = Epicdl * b / 100;
    legendarydl = Legendarydl * b / 100;
    transcendendl = b * Transcendendl / 100;
    chestplatedl = Chestplatedl * ((Dlxs + fsxxs) / 100 + 1) / 100;
    chestplatedl1 = Chestplatedl1 * ((tzxs + Dlxs) / 100 + 1) / 100;
}

// The class-wide values as a new game starts them; the table below takes these as its starting values.
int32_t Monster::tzcs = 0;
float Monster::zbxs = 0;
float Monster::tzxs = 0;
float Monster::fsxxs = 0;
float Monster::Dlxs = 0;
// These rates hold only until the first monster is built, when Gailv replaces them.
float Monster::commondl = 0.08f;
float Monster::uncommondl = 0.07f;
float Monster::superiordl = 0.06f;
float Monster::raredl = 0.05f;
float Monster::epicdl = 0.04f;
float Monster::legendarydl = 0.03f;
float Monster::transcendendl = 0.02f;
float Monster::chestplatedl1 = 0.05f;
float Monster::chestplatedl = 0.05f;

// Made when the program starts, right after the values, so its starting values are theirs.
const StaticFields Monster::classFields("Monster", {
                                                       {"zbxs", &zbxs},
                                                       {"tzxs", &tzxs},
                                                       {"fsxxs", &fsxxs},
                                                       {"Dlxs", &Dlxs},
                                                       {"tzcs", &tzcs},
                                                       {"commondl", &commondl},
                                                       {"uncommondl", &uncommondl},
                                                       {"superiordl", &superiordl},
                                                       {"raredl", &raredl},
                                                       {"epicdl", &epicdl},
                                                       {"legendarydl", &legendarydl},
                                                       {"transcendendl", &transcendendl},
                                                       {"chestplatedl1", &chestplatedl1},
                                                       {"chestplatedl", &chestplatedl},
                                                   });

// The table is static because the span only points at it and must stay valid after the return. The
// drop rates are missing here since they belong to the class and are listed in classFields.
std::span<const RecordField<Monster>> Monster::Fields() {
    static const RecordField<Monster> fields[] = {
        FieldOf<&Monster::type>("type"),
        FieldOf<&Monster::rank>("rank"),
        FieldOf<&Monster::level>("level"),
        FieldOf<&Monster::attack>("attack"),
        FieldOf<&Monster::defense>("defense"),
        FieldOf<&Monster::maxHealth>("maxHealth"),
        FieldOf<&Monster::currentHealth>("currentHealth"),
        FieldOf<&Monster::goldReward>("goldReward"),
        FieldOf<&Monster::expReward>("expReward"),
    };
    return fields;
}
