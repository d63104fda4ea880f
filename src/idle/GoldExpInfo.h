// The exit record: when the game was left and what a minute of play paid then, kept apart from
// the save so that the next sign-in can pay for the time away.
#pragma once

#include <string>
#include <string_view>

#include "core/BigInt.h"
#include "core/Clock.h"

class GoldExpInfo {
public:
    // The record's JSON text: {"ExitGameTime":"2026-12-30T18:51:51.1234567+08:00","avgGold":..,"avgExp":..},
    // its time as Clock::IsoText writes it and read back as a local time (Clock::ParseLocalIso).
    std::string ToJson() const;
    // False with the reason, and the record as it was, when the text is not an exit record (one
    // without its exit time too).
    static bool FromJson(std::string_view document, GoldExpInfo& info, std::string& error);

    LocalTime ExitGameTime;
    BigInt avgGold = 0;
    BigInt avgExp = 0;
};
