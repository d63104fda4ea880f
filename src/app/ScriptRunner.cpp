/*
 * Plays a script against a running game, one line at a time. Run reads a line and cuts it into
 * words, and Execute looks the first word up in the table from Commands and calls its handler. A
 * handler acts on the game through app, writes any answer to out and returns false to fail the
 * line, with the cause in the shared `reason` or left to the command's usage text. The first line
 * that fails ends the run. For as long as the runner exists, its own dialogs answer the game's
 * questions.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>

#include "app/GameApp.h"
#include "app/ScriptValue.h"
#include "app/ScriptView.h"
#include "app/StopSignals.h"
#include "core/Button.h"
#include "core/InputField.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Scene.h"
#include "core/Text.h"
#include "core/Toggle.h"
#include "player/Player.h"
#include "screens/EquipmentSlot.h"
#include "screens/EquipmentUI.h"
#include "screens/InventoryItemUI.h"

namespace {
// Cuts at each single space and keeps empty words: "a  b" with two spaces gives "a", "" and "b",
// so a doubled space counts as an argument. The result has at least one word, even for an empty
// line. The words are views into the line and must not outlive it.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t start = 0;
    while (start <= line.size()) {
        size_t end = line.find(' ', start);
        if (end == std::string_view::npos) {
            end = line.size();
        }
        words.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// One line of the script without its end: a line ends at LF, CR LF or a lone CR (old Mac files).
bool ReadLine(std::istream& in, std::string& line) {
    line.clear();
    std::istream::int_type c = in.get();
    // Only an end of input before the first character means there is no line; a last line without
    // a line end is still returned.
    if (c == std::istream::traits_type::eof()) {
        return false;
    }
    for (; c != std::istream::traits_type::eof() && c != '\n'; c = in.get()) {
        if (c == '\r') {
            // The LF of a CR LF is taken along with its CR. Left in the stream, it would read as
            // an extra empty line and shift the line numbers in error messages.
            if (in.peek() == '\n') {
                in.get();
            }
            break;
        }
        line += static_cast<char>(c);
    }
    return true;
}

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Editors leave blanks at line ends unseen; only type's text keeps them, being the rest of its line.
void TrimEnd(std::string& line) {
    if (line.rfind("type ", 0) != 0) {
        // If the line holds nothing but blanks, the search gives npos, and npos + 1 wraps to 0,
        // which empties the line.
        line.erase(line.find_last_not_of(" \t") + 1);
    }
}

}  // namespace

ScriptRunner::ScriptRunner(GameApp& game, std::ostream& output, std::ostream& errors)
    : app(game), out(output), err(errors), fields([this]() -> Scene& { return app.GetScene(); }) {
    AnswerSignIns();
    app.UseDialogs(&dialogs);
}

// The game can outlive the runner, yet it points at the runner's dialogs, and the log callback
// holds `this`. Both ties are cut here; a subscription of 0 means there is none to end.
ScriptRunner::~ScriptRunner() {
    app.UseDialogs(nullptr);
    if (logSubscription) {
        Log::Unsubscribe(logSubscription);
    }
}

// Writes the log to out as "log.<level>: <text>", one output line for each log line. It is meant
// to be called once, as only one subscription number is kept for the destructor.
void ScriptRunner::MirrorLog() {
    auto mirror = [this](LogLevel level, std::string_view line) {
        out << "log." << Log::LevelName(level) << ": " << Escape(line) << '\n';
    };
    // What the game logged while it was built comes first: the login screen's opening, the sign-in.
    for (const GameApp::LogLine& line : app.StartLines()) {
        mirror(line.level, line.text);
    }
    logSubscription = Log::Subscribe(mirror);
}

// Keeps a value on one output line and still readable without doubt: a line break becomes a
// backslash and an n, and a backslash is doubled, so a backslash followed by an n in the text
// itself comes out with two backslashes. Other characters, a CR among them, pass unchanged.
std::string ScriptRunner::Escape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        if (c == '\\') {
            escaped += "\\\\";
        } else if (c == '\n') {
            escaped += "\\n";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// Returns EXIT_BAD_SCRIPT for a line that fails, and 0 for the end of the script, a quit or a stop
// signal. The signal is looked at between lines here.
int ScriptRunner::Run(std::istream& script) {
    std::string line;
    int number = 0;
    // The game signed in as it started: its time away is fought before the first line.
    PlayTimeAway();
    while (!StopSignals::Received() && ReadLine(script, line)) {
        // Counts blank lines and comments too, so that the number in an error is the one an editor
        // shows.
        ++number;
        // A byte-order mark, which some editors put before the first line, is no part of the command.
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) {
            line.erase(0, 3);
        }
        // The blank test comes first, so line[0] exists. A # marks a comment only in the first
        // column, and commands start there too: a leading space makes the first word empty, which
        // no command matches.
        if (IsBlank(line) || line[0] == '#') {
            continue;
        }
        TrimEnd(line);
        if (!Execute({SplitWords(line), line})) {
            // Flushed before the error is written, so that the answers of earlier lines are out
            // ahead of it when both streams go to the same place.
            out.flush();
            err << "line " << number << ": " << reason << '\n';
            return EXIT_BAD_SCRIPT;
        }
        // The command may have led to a sign-in that left time away; it is fought before the next
        // line sees the game.
        PlayTimeAway();
        // The quit command, or the game's own (the exit button).
        if (app.GetScene().QuitRequested()) {
            break;
        }
    }
    out.flush();
    return 0;
}

// Gives the text after the first n spaces exactly as typed, inner blanks included: Rest(2) of
// "type Name a  b" is "a  b" with both spaces. It counts single spaces as SplitWords does, so n
// words are skipped. With fewer than n spaces the result is empty, which lets "type Name" enter an
// empty text.
std::string_view ScriptRunner::Line::Rest(size_t n) const {
    size_t at = 0;
    for (size_t i = 0; i < n; ++i) {
        at = text.find(' ', at);
        if (at == std::string_view::npos) {
            return {};
        }
        ++at;
    }
    return text.substr(at);
}

// Each entry holds the name, the fewest and most words allowed after it, the handler and the usage
// text. ANY is for commands whose last argument is the rest of the line, spaces included. The
// table is built once and shared, so the handlers capture nothing and are given the runner they
// act on.
std::span<const ScriptRunner::Command> ScriptRunner::Commands() {
    constexpr size_t ANY = SIZE_MAX;
    using R = ScriptRunner;
    static const Command commands[] = {
        {"frames", 1, 2, [](R& r, const Line& l) { return r.Frames(l); },
         "frames takes a count and optionally the seconds of each frame (a finite number)"},
        {"advance", 1, 1, [](R& r, const Line& l) { return r.Advance(l.words[1]); },
         "advance takes a number of seconds (finite, from 0 to 1.5e17)"},
        {"click", 1, 1, [](R& r, const Line& l) { return r.Click(l.words[1]); },
         "click takes a button's name"},
        {"type", 1, ANY, [](R& r, const Line& l) { return r.Type(l.words[1], l.Rest(2)); },
         "type takes a name and a text"},
        {"toggle", 2, 2, [](R& r, const Line& l) { return r.SetToggle(l.words[1], l.words[2]); },
         "toggle takes a toggle's name and on or off"},
        {"print", 1, 1, [](R& r, const Line& l) { return r.Print(l.words[1]); },
         "print takes the name of a text element, an input field or a button"},
        {"active", 1, 1, [](R& r, const Line& l) { return r.Active(l.words[1]); },
         "active takes an object's name"},
        {"selected", 1, 1, [](R& r, const Line& l) { return r.Selected(l.words[1]); },
         "selected takes a button's name"},
        {"screenshot", 1, ANY, [](R& r, const Line& l) { return r.Screenshot(l.Rest(1)); },
         "screenshot takes the path of the picture"},
        {"get", 1, 1, [](R& r, const Line& l) { return r.Get(l.words[1]); }, "get takes a field"},
        {"set", 2, ANY, [](R& r, const Line& l) { return r.Set(l.words[1], l.Rest(2)); },
         "set takes a field and a value"},
        {"seed", 1, 1, [](R& r, const Line& l) { return r.Seed(l.words[1]); },
         "seed takes a whole number from 0 to 4294967295"},
        {"row", 1, 1, [](R& r, const Line& l) { return r.Row(l.words[1]); }, "row takes a row number from 0"},
        {"slot", 1, 1, [](R& r, const Line& l) { return r.Slot(l.words[1]); },
         "slot takes a slot type: Helmet, Necklace, Gloves, Chestplate, Leggings or Boots"},
        {"account", 1, ANY,
         [](R& r, const Line& l) {
             return r.AnswerSignIn({SignInAnswer::Kind::Name, std::string(l.Rest(1))});
         },
         "account takes a player name"},
        {"account-cancel", 0, 0,
         [](R& r, const Line&) {
             return r.AnswerSignIn({SignInAnswer::Kind::Cancelled, {}});
         },
         "account-cancel takes no argument"},
        {"account-fail", 1, ANY,
         [](R& r, const Line& l) {
             return r.AnswerSignIn({SignInAnswer::Kind::Failed, std::string(l.Rest(1))});
         },
         "account-fail takes the text of the failure"},
        {"clock", 1, 1, [](R& r, const Line& l) { return r.SetClock(l.words[1]); },
         "clock takes an ISO 8601 time with its offset or +S"},
        {"restart", 0, 1,
         [](R& r, const Line& l) {
             // This flag is all that sets restart apart from crash, which passes false. Without an
             // argument the handler gets nothing rather than an empty text.
             return r.Restart(true, l.words.size() > 1 ? std::optional(l.words[1]) : std::nullopt);
         },
         "restart takes at most one argument: +S or an ISO 8601 time"},
        {"crash", 0, 1,
         [](R& r, const Line& l) {
             return r.Restart(false, l.words.size() > 1 ? std::optional(l.words[1]) : std::nullopt);
         },
         "crash takes at most one argument: +S or an ISO 8601 time"},
        {"prefs", 1, 1, [](R& r, const Line& l) { return r.Prefs(l.words[1]); }, "prefs takes a key"},
        {"prefs-set", 2, ANY, [](R& r, const Line& l) { return r.PrefsSet(l.words[1], l.Rest(2)); },
         "prefs-set takes a key and a text"},
        {"settle", 0, 1, [](R& r, const Line& l) { return r.Settle(l); },
         "settle takes at most one number of seconds, from 0 to 3600"},
        {"file", 1, ANY, [](R& r, const Line& l) { return r.PickFile(l.Rest(1)); },
         "file takes the path of the file to pick"},
        {"file-cancel", 0, 0, [](R& r, const Line&) { return r.PickFile(std::nullopt); },
         "file-cancel takes no argument"},
        {"confirm", 1, 1, [](R& r, const Line& l) { return r.Confirm(l.words[1]); },
         "confirm takes yes or no"},
        {"quit", 0, 0,
         [](R& r, const Line&) {
             // The line itself succeeds; Run leaves its loop when it finds the quit requested
             // after the command.
             r.app.Quit();
             return true;
         },
         "quit takes no argument"},
    };
    return commands;
}

bool ScriptRunner::Execute(const Line& line) {
    std::string_view name = line.words[0];
    const auto& commands = Commands();
    auto command =
        std::find_if(commands.begin(), commands.end(), [&](const Command& c) { return c.name == name; });
    if (command == commands.end()) {
        reason = "unknown command " + std::string(name);
        return false;
    }
    size_t arguments = line.words.size() - 1;
    // Cleared so that a reason left by an earlier command can't stand in for this one's usage
    // text.
    reason.clear();
    // The count is checked before the handler runs, so a handler may use words[1], or words[2], up
    // to its entry's fewest without a test of its own.
    if (arguments >= command->fewest && arguments <= command->most && command->run(*this, line)) {
        return true;
    }
    // A wrong count, or a handler that failed without giving a cause, is answered with the usage
    // text.
    if (reason.empty()) {
        reason = command->usage;
    }
    return false;
}

// Plays a count of frames, each of Scene::FRAME_SECONDS unless a second argument sets the length.
// The test on dt is written as a negated range so that NaN, which fails every comparison, is
// refused too. A value such as 1e39 is a valid double but above FLT_MAX, and is refused before the
// cast to float.
bool ScriptRunner::Frames(const Line& line) {
    const std::vector<std::string_view>& words = line.words;
    long long count = 0;
    double dt = Scene::FRAME_SECONDS;
    // Each frame hands the game its seconds as a float: a finite one, and one a float holds.
    if (!ScriptValue::FromText(words[1], count) || count < 0 ||
        (words.size() == 3 && (!ScriptValue::FromText(words[2], dt) || !(dt >= 0 && dt <= FLT_MAX)))) {
        return false;
    }
    Play(count, static_cast<float>(dt));
    return true;
}

// Turns game time into whole frames of the usual length: at 60 frames a second, "advance 2" plays
// 120. Text that is no number and a time FramesFor won't convert both leave `frames` empty and
// fail with the usage text.
bool ScriptRunner::Advance(std::string_view text) {
    double seconds = 0;
    std::optional<long long> frames;
    if (ScriptValue::FromText(text, seconds)) {
        frames = Scene::FramesFor(seconds);
    }
    if (!frames) {
        return false;
    }
    Play(*frames, static_cast<float>(Scene::FRAME_SECONDS));
    return true;
}

// Finds a widget that a player could use at this moment. Null comes back with `reason` set, for
// the first of these that holds: no such object, an inactive object, an object without that
// component. The kind carries its article, as in "a button", because it goes straight into the
// message.
template <class W>
W* ScriptRunner::LiveWidget(std::string_view name, std::string_view kind) {
    SceneObject* object = app.GetScene().FindObject(name);
    W* widget = object ? object->GetComponent<W>() : nullptr;
    if (!object) {
        reason = "no object named " + std::string(name);
    } else if (!object->ActiveInHierarchy()) {
        reason = "object " + std::string(name) + " is inactive";
        // The component may well have been found; it is dropped so that a script can't work a
        // widget that is not active.
        widget = nullptr;
    } else if (!widget) {
        reason = "object " + std::string(name) + " is not " + std::string(kind);
    }
    return widget;
}

bool ScriptRunner::Click(std::string_view name) {
    auto* button = LiveWidget<Button>(name, "a button");
    if (button) {
        button->Click();
    }
    return button;
}

bool ScriptRunner::Type(std::string_view name, std::string_view text) {
    auto* field = LiveWidget<InputField>(name, "an input field");
    if (field) {
        // The text is set silently and the listeners are then called by hand, so they hear of it
        // exactly once from here, with the text the field now holds.
        field->SetTextWithoutNotify(std::string(text));
        field->onValueChanged.Invoke(field->GetText());
    }
    return field;
}

bool ScriptRunner::SetToggle(std::string_view name, std::string_view state) {
    // Checked before the lookup, so a wrong state is reported even when the toggle doesn't exist.
    if (state != "on" && state != "off") {
        reason = "toggle takes on or off";
        return false;
    }
    auto* toggle = LiveWidget<Toggle>(name, "a toggle");
    if (toggle) {
        // Sets the state rather than flipping it: "toggle X on" twice leaves the toggle on.
        toggle->SetIsOn(state == "on");
    }
    return toggle;
}

// Reads inactive objects too, unlike the commands that go through LiveWidget. On an object with
// several of these components the first in this order wins: text element, input field, button.
bool ScriptRunner::Print(std::string_view name) {
    SceneObject* object = app.GetScene().FindObject(name);
    const std::string* text = nullptr;
    if (object) {
        if (auto* element = object->GetComponent<Text>()) {
            text = &element->GetText();
        } else if (auto* field = object->GetComponent<InputField>()) {
            text = &field->GetText();
        } else if (auto* button = object->GetComponent<Button>()) {
            text = &button->Label();
        }
    }
    if (!text) {
        reason = "no text element, input field or button named " + std::string(name);
        return false;
    }
    out << name << '=' << Escape(*text) << '\n';
    return true;
}

bool ScriptRunner::Active(std::string_view name) {
    SceneObject* object = app.GetScene().FindObject(name);
    if (!object) {
        reason = "no object named " + std::string(name);
        return false;
    }
    // An inactive object is an answer, not a failure; only a name that isn't found fails the line.
    out << name << ".active=" << (object->ActiveInHierarchy() ? "true" : "false") << '\n';
    return true;
}

bool ScriptRunner::Selected(std::string_view name) {
    SceneObject* object = app.GetScene().FindObject(name);
    // A missing object and one that is no button share the message below. An inactive button still
    // answers.
    auto* button = object ? object->GetComponent<Button>() : nullptr;
    if (!button) {
        reason = "no button named " + std::string(name);
        return false;
    }
    out << name << ".selected=" << (button->Selected() ? "true" : "false") << '\n';
    return true;
}

bool ScriptRunner::Screenshot(std::string_view path) {
    if (!view) {
        reason = "screenshot needs the window (--window)";
        return false;
    }
    std::string error;
    if (!view->SaveScreenshot(std::string(path), error)) {
        reason = "cannot save the screenshot " + std::string(path) + ": " + error;
        return false;
    }
    return true;
}

bool ScriptRunner::Get(std::string_view field) {
    std::optional<std::string> value = fields.Get(field);
    if (!value) {
        // Also the answer for a known field that has no value now, such as one of the current
        // monster while there is none.
        reason = "unknown field " + std::string(field);
        return false;
    }
    out << field << '=' << Escape(*value) << '\n';
    return true;
}

bool ScriptRunner::Set(std::string_view field, std::string_view value) {
    // The fields write their cause straight into `reason`, so Execute reports it instead of the
    // usage text.
    return fields.Set(field, value, reason);
}

bool ScriptRunner::Seed(std::string_view value) {
    // The 32-bit type sets the range the usage text states, 0 to 4294967295.
    uint32_t seed = 0;
    if (!ScriptValue::FromText(value, seed)) {
        return false;
    }
    Random::InitState(seed);
    return true;
}

// Rows are counted in the order of the inventory, which is the order they stand in on the screen.
bool ScriptRunner::Row(std::string_view index) {
    size_t at = 0;
    if (!ScriptValue::FromText(index, at)) {
        return false;
    }
    EquipmentUI* screen = EquipmentUI::Instance;
    if (!screen) {
        reason = "row needs the equipment screen";
        return false;
    }
    // The index is unsigned, so the upper end is the only one to check; an empty inventory refuses
    // every row.
    if (at >= Player::inventory.size()) {
        reason = "no inventory row " + std::string(index) + ": the inventory holds " +
                 std::to_string(Player::inventory.size()) + " item(s)";
        return false;
    }
    // The screen keeps its rows by item, not by number, so the index first picks the item and the
    // item then finds its row. A missing row and a row object without an InventoryItemUI both end
    // in the refusal below.
    auto row = screen->EquipmentObjPairs.find(Player::inventory[at]);
    InventoryItemUI* item =
        row == screen->EquipmentObjPairs.end() ? nullptr : row->second->GetComponent<InventoryItemUI>();
    if (!item) {
        reason = "inventory item " + std::string(index) + " has no row on the screen";
        return false;
    }
    return Press(item->button, "row " + std::string(index));
}

bool ScriptRunner::Slot(std::string_view type) {
    EquipmentType slotType{};
    // An unknown type name gives no reason of its own; the usage text lists the valid ones.
    if (!TryParseEnum(type, slotType)) {
        return false;
    }
    EquipmentUI* screen = EquipmentUI::Instance;
    if (!screen) {
        reason = "slot needs the equipment screen";
        return false;
    }
    for (EquipmentSlot* slot : screen->equipmentSlots) {
        if (slot->slotType == slotType) {
            return Press(slot->button, "slot " + std::string(type));
        }
    }
    reason = "the equipment screen has no " + std::string(type) + " slot";
    return false;
}

// Clicks a button reached through a row or a slot instead of by name, under the same rule as
// LiveWidget: an inactive one is refused. The button must not be null, and `what` names it in the
// message.
bool ScriptRunner::Press(Button* button, const std::string& what) {
    if (!button->GameObject().ActiveInHierarchy()) {
        reason = what + " is inactive";
        return false;
    }
    button->Click();
    return true;
}
