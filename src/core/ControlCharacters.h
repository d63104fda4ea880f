// Text from outside the game (a web reply, an imported file, a name) on its way to a log line or a
// terminal: its control characters written as escapes, so that it stays one line and moves nothing.
#pragma once

#include <string>
#include <string_view>

// "\n", "\r", "\t", "\x1b" and the like for the C0 controls and DEL, "\u009b" for the C1 controls
// (which some terminals obey as well); every other byte as it is.
std::string EscapeControls(std::string_view text);
// Whether the text holds anything EscapeControls would change.
bool HasControls(std::string_view text);
