#include "app/ScriptRunner.h"

#include <cfloat>

#include "app/GameApp.h"
#include "app/HeadlessRunner.h"
#include "app/ScriptValue.h"
#include "app/ScriptView.h"
#include "app/StopSignals.h"
#include "core/Button.h"
#include "core/InputField.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Text.h"
#include "core/Toggle.h"
#include "player/Player.h"
#include "screens/EquipmentSlot.h"
#include "screens/EquipmentUI.h"
#include "screens/InventoryItemUI.h"

namespace {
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
    if (c == std::istream::traits_type::eof()) {
        return false;
    }
    for (; c != std::istream::traits_type::eof() && c != '\n'; c = in.get()) {
        if (c == '\r') {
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
        line.erase(line.find_last_not_of(" \t") + 1);
    }
}

// The rest of the line after the first n words and their separating blanks.
std::string_view RestAfter(std::string_view line, size_t n) {
    size_t at = 0;
    for (size_t i = 0; i < n; ++i) {
        at = line.find(' ', at);
        if (at == std::string_view::npos) {
            return {};
        }
        ++at;
    }
    return line.substr(at);
}
}  // namespace

ScriptRunner::ScriptRunner(GameApp& game, std::ostream& output, std::ostream& errors)
    : app(game), out(output), err(errors), fields([this]() -> Scene& { return app.GetScene(); }) {
    AnswerSignIns();
    app.UseDialogs(&dialogs);
}

ScriptRunner::~ScriptRunner() {
    app.UseDialogs(nullptr);
    if (logSubscription) {
        Log::Unsubscribe(logSubscription);
    }
}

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

int ScriptRunner::Run(std::istream& script) {
    std::string line;
    int number = 0;
    // The game signed in as it started: its time away is fought before the first line.
    PlayTimeAway();
    while (!StopSignals::Received() && ReadLine(script, line)) {
        ++number;
        // A byte-order mark, which some editors put before the first line, is no part of the command.
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) {
            line.erase(0, 3);
        }
        if (IsBlank(line) || line[0] == '#') {
            continue;
        }
        TrimEnd(line);
        bool quit = false;
        if (!Execute(SplitWords(line), line, quit)) {
            out.flush();
            err << "line " << number << ": " << reason << '\n';
            return EXIT_BAD_SCRIPT;
        }
        PlayTimeAway();
        if (quit || app.GetScene().QuitRequested()) {
            break;
        }
    }
    out.flush();
    return 0;
}

bool ScriptRunner::Execute(const std::vector<std::string_view>& words, std::string_view line, bool& quit) {
    std::string_view command = words[0];
    size_t arguments = words.size() - 1;
    auto needs = [&](size_t count) {
        if (arguments != count) {
            reason = std::string(command) + " takes " + std::to_string(count) + " argument(s)";
            return false;
        }
        return true;
    };
    if (command == "frames") {
        return Frames(words);
    }
    if (command == "advance") {
        return needs(1) && Advance(words);
    }
    if (command == "click") {
        return needs(1) && Click(words[1]);
    }
    if (command == "type") {
        if (arguments < 1) {
            reason = "type takes a name and a text";
            return false;
        }
        return Type(words[1], RestAfter(line, 2));
    }
    if (command == "toggle") {
        return needs(2) && SetToggle(words[1], words[2]);
    }
    if (command == "print") {
        return needs(1) && Print(words[1]);
    }
    if (command == "active") {
        return needs(1) && Active(words[1]);
    }
    if (command == "selected") {
        return needs(1) && Selected(words[1]);
    }
    if (command == "screenshot") {
        if (arguments < 1) {
            reason = "screenshot takes the path of the picture";
            return false;
        }
        return Screenshot(RestAfter(line, 1));
    }
    if (command == "get") {
        return needs(1) && Get(words[1]);
    }
    if (command == "set") {
        if (arguments < 2) {
            reason = "set takes a field and a value";
            return false;
        }
        return Set(words[1], RestAfter(line, 2));
    }
    if (command == "seed") {
        return needs(1) && Seed(words[1]);
    }
    if (command == "row") {
        return needs(1) && Row(words[1]);
    }
    if (command == "slot") {
        return needs(1) && Slot(words[1]);
    }
    if (command == "account" || command == "account-cancel" || command == "account-fail") {
        return Account(command, RestAfter(line, 1));
    }
    if (command == "clock") {
        return needs(1) && SetClock(words[1]);
    }
    if (command == "restart" || command == "crash") {
        if (arguments > 1) {
            reason = std::string(command) + " takes at most one argument: +S or an ISO 8601 time";
            return false;
        }
        return Restart(command == "restart", arguments ? std::optional(words[1]) : std::nullopt);
    }
    if (command == "prefs") {
        return needs(1) && Prefs(words[1]);
    }
    if (command == "prefs-set") {
        if (arguments < 2) {
            reason = "prefs-set takes a key and a text";
            return false;
        }
        return PrefsSet(words[1], RestAfter(line, 2));
    }
    if (command == "settle") {
        return Settle(words);
    }
    if (command == "file" || command == "file-cancel" || command == "confirm") {
        return Answer(command, RestAfter(line, 1));
    }
    if (command == "quit") {
        if (!needs(0)) {
            return false;
        }
        app.Quit();
        quit = true;
        return true;
    }
    reason = "unknown command " + std::string(command);
    return false;
}

bool ScriptRunner::Frames(const std::vector<std::string_view>& words) {
    long long count = 0;
    double dt = Scene::FRAME_SECONDS;
    // Each frame hands the game its seconds as a float: a finite one, and one a float holds.
    if (words.size() < 2 || words.size() > 3 || !ScriptValue::FromText(words[1], count) || count < 0 ||
        (words.size() == 3 && (!ScriptValue::FromText(words[2], dt) || !(dt >= 0 && dt <= FLT_MAX)))) {
        reason = "frames takes a count and optionally the seconds of each frame (a finite number)";
        return false;
    }
    Play(count, static_cast<float>(dt));
    return true;
}

bool ScriptRunner::Advance(const std::vector<std::string_view>& words) {
    double seconds = 0;
    std::optional<long long> frames;
    if (ScriptValue::FromText(words[1], seconds)) {
        frames = HeadlessRunner::FramesFor(seconds);
    }
    if (!frames) {
        reason = "advance takes a number of seconds (finite, from 0 to 1.5e17)";
        return false;
    }
    Play(*frames, static_cast<float>(Scene::FRAME_SECONDS));
    return true;
}

template <class W>
W* ScriptRunner::LiveWidget(std::string_view name, std::string_view kind) {
    SceneObject* object = app.GetScene().FindObject(name);
    W* widget = object ? object->GetComponent<W>() : nullptr;
    if (!object) {
        reason = "no object named " + std::string(name);
    } else if (!object->ActiveInHierarchy()) {
        reason = "object " + std::string(name) + " is inactive";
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
        field->SetTextWithoutNotify(std::string(text));
        field->onValueChanged.Invoke(field->GetText());
    }
    return field;
}

bool ScriptRunner::SetToggle(std::string_view name, std::string_view state) {
    if (state != "on" && state != "off") {
        reason = "toggle takes on or off";
        return false;
    }
    auto* toggle = LiveWidget<Toggle>(name, "a toggle");
    if (toggle) {
        toggle->SetIsOn(state == "on");
    }
    return toggle;
}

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
    out << name << ".active=" << (object->ActiveInHierarchy() ? "true" : "false") << '\n';
    return true;
}

bool ScriptRunner::Selected(std::string_view name) {
    SceneObject* object = app.GetScene().FindObject(name);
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
        reason = "unknown field " + std::string(field);
        return false;
    }
    out << field << '=' << Escape(*value) << '\n';
    return true;
}

bool ScriptRunner::Set(std::string_view field, std::string_view value) {
    return fields.Set(field, value, reason);
}

bool ScriptRunner::Seed(std::string_view value) {
    uint32_t seed = 0;
    if (!ScriptValue::FromText(value, seed)) {
        reason = "seed takes a whole number from 0 to 4294967295";
        return false;
    }
    Random::InitState(seed);
    return true;
}

// Rows are counted in the order of the inventory, which is the order they stand in on the screen.
bool ScriptRunner::Row(std::string_view index) {
    size_t at = 0;
    if (!ScriptValue::FromText(index, at)) {
        reason = "row takes a row number from 0";
        return false;
    }
    EquipmentUI* screen = EquipmentUI::Instance;
    if (!screen) {
        reason = "row needs the equipment screen";
        return false;
    }
    if (at >= Player::inventory.size()) {
        reason = "no inventory row " + std::string(index) + ": the inventory holds " +
                 std::to_string(Player::inventory.size()) + " item(s)";
        return false;
    }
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
    if (!TryParseEnum(type, slotType)) {
        reason = "slot takes a slot type: Helmet, Necklace, Gloves, Chestplate, Leggings or Boots";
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

bool ScriptRunner::Press(Button* button, const std::string& what) {
    if (!button->GameObject().ActiveInHierarchy()) {
        reason = what + " is inactive";
        return false;
    }
    button->Click();
    return true;
}
