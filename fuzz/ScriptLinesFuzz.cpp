// The script runner's lines on any text, played on a fresh game each time: a script ends with 0
// or with 2 and one "line N: reason" line, and never crashes. Scripts that ask for more game
// time than a quick run allows are left out, as they would only make the fuzzer slow.
#include <charconv>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "app/GameApp.h"
#include "app/ScriptRunner.h"
#include "core/Scene.h"
#include "core/StaticFields.h"

namespace {
// Frames of game time one input may ask for, by "frames" and "advance" together.
constexpr double FRAME_BUDGET = 120;

// The lines as the runner sees them: ending at LF, CR LF or a lone CR.
std::vector<std::string_view> Lines(std::string_view script) {
    std::vector<std::string_view> lines;
    while (!script.empty()) {
        size_t end = script.find_first_of("\r\n");
        lines.push_back(script.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        bool crlf = script[end] == '\r' && end + 1 < script.size() && script[end + 1] == '\n';
        script.remove_prefix(end + (crlf ? 2 : 1));
    }
    return lines;
}

// The frames a line asks for, counted generously: any number after "frames " or "advance ".
double FramesAskedBy(std::string_view line) {
    bool frames = line.starts_with("frames ");
    bool advance = line.starts_with("advance ");
    if (!frames && !advance) {
        return 0;
    }
    std::string_view number = line.substr(line.find(' ') + 1);
    number = number.substr(0, number.find(' '));
    double count = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), count);
    if (ec != std::errc() || !(count > 0)) {
        return 0;
    }
    return advance ? count / Scene::FRAME_SECONDS : count;
}

bool QuickToPlay(std::string_view script) {
    if (script.starts_with("\xEF\xBB\xBF")) {
        script.remove_prefix(3);
    }
    double frames = 0;
    for (std::string_view line : Lines(script)) {
        frames += FramesAskedBy(line);
    }
    return frames <= FRAME_BUDGET;
}

bool IsReasonLine(const std::string& err) {
    return err.starts_with("line ") && err.find('\n') == err.size() - 1;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string script(reinterpret_cast<const char*>(data), size);
    if (!QuickToPlay(script)) {
        return -1;
    }
    ResetGameState();
    AppOptions options;
    options.mode = AppOptions::Mode::Script;
    options.seed = 1;
    GameApp app(options);
    Require(app.Ok(), "the game starts", app.Error());
    std::ostringstream out, err;
    ScriptRunner runner(app, out, err);
    std::istringstream in(script);
    int status = runner.Run(in);
    Require(status == 0 || status == ScriptRunner::EXIT_BAD_SCRIPT, "a script ends with 0 or 2",
            std::to_string(status));
    Require(status == 0 ? err.str().empty() : IsReasonLine(err.str()),
            "a bad script says which line and why, in one line", err.str());
    return 0;
}
