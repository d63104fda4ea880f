/*
 * With no precision given, fmt picks the shortest digits that round-trip.
 */
#include "core/Format.h"

std::string ShortestDouble(double v) {
    return fmt::format("{}", v);
}
