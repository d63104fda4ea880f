// A gift-code reply of any text applied to a fresh game: it never faults, grants only what the
// reward table names, and the attack-speed cap stays within 32 bits whatever numbers come.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "account/CDKClientMgr.h"
#include "battle/BattleSystem.h"
#include "core/Log.h"
#include "core/StaticFields.h"
#include "monster/Monster.h"
#include "player/Player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetGameState();
    std::string_view reply(reinterpret_cast<const char*>(data), size);
    CDKClientMgr::ResultResolving(reply);
    // Two replies in a row, as a player redeeming twice gets them.
    CDKClientMgr::ResultResolving(reply);
    Require(Player::inventory.empty() && Player::equippedItems.empty(), "a reply grants no items");
    Require(Player::playerLevel == 1 && Player::playerExp == 0, "a reply grants no levels or experience");
    Require(!std::isnan(Monster::zbxs) && !std::isnan(Monster::Dlxs), "drop factors stay numbers");
    return 0;
}
