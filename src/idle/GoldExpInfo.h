// The exit record: when the game was left and what a minute of play paid then, kept apart from
// the save so that the next sign-in can pay for the time away.
#pragma once

#include <string>
#include <string_view>

#include "core/BigInt.h"
#include "core/Clock.h"

class GoldExpInfo {
public:
    // The record's JSON text: {"ExitGameTime":"2026-12-30T18:51:51.1234567+08:00","avgGold":..,"avgExp":..}.
    std::string ToJson() const;
    // False with the reason, and the record as it was, when the text is not an exit record (one
    // without its exit time too).
    static bool FromJson(std::string_view document, GoldExpInfo& info, std::string& error);

    // A moment as ISO 8601 local time: date, "T", time with up to seven digits of the second
    // (trailing zeros and a bare point left out) and the UTC offset as ±hh:mm.
    static std::string IsoText(const LocalTime& moment);
    // Reads that form back (also "Z" for UTC and any number of fractional digits).
    static bool ParseIso(std::string_view text, LocalTime& moment);
    // The same, or without an offset the player's local time then: how the record's time is read.
    static bool ParseExitTime(std::string_view text, LocalTime& moment);

    LocalTime ExitGameTime;
    BigInt avgGold = 0;
    BigInt avgExp = 0;
};
