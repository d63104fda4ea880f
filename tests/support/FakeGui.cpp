/*
 * Records each button and reports the presses a test listed.
 */
#include "support/FakeGui.h"

#include <algorithm>

bool FakeGui::Button(const Rect& rect, std::string_view label, int fontSize) {
    drawn.push_back({rect, std::string(label), fontSize});
    auto found = std::find(press.begin(), press.end(), label);
    if (found == press.end()) {
        return false;
    }
    // Only the first match goes, so a label listed twice presses on two calls.
    press.erase(found);
    return true;
}
