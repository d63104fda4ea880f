#include "battle/BattleSystem.h"
#include "core/Color.h"
#include "core/Format.h"
#include "core/Log.h"
#include "core/Text.h"

namespace {
std::string_view ColourOf(LogType type) {
    switch (type) {
        case LogType::PlayerDamage:
            return "red";
        case LogType::MonsterDamage:
            return "blue";
        case LogType::PlayerHeal:
            return "green";
        case LogType::MonsterDeath:
            return "yellow";
        case LogType::PlayerDeath:
            return "purple";
        case LogType::ExpGain:
            return "Brown";
        case LogType::GoldGain:
            return "gold";
        case LogType::LevelUp:
            return "cyan";
        case LogType::Warning:
            return "yellow";
        case LogType::Error:
            return "red";
        default:
            return "white";
    }
}
}  // namespace

void BattleSystem::AddBattleLogWithSmartColors(std::string_view logMessage, LogType logType) {
    AddBattleLog(WrapColor(ColourOf(logType), logMessage));
}

void BattleSystem::AddColoredBattleLog(std::string_view logMessage, std::string_view colorCode) {
    AddBattleLog(WrapColor(colorCode, logMessage));
}

void BattleSystem::AddBattleLog(std::string logMessage) {
    battleLogs.push_front(std::move(logMessage));
    TakeWaitingFront();
    Added();
}

void BattleSystem::AddBattleLogLater(LogType type, std::string_view templ, const BigInt& first) {
    Wait(type, templ, first, nullptr);
}

void BattleSystem::AddBattleLogLater(LogType type, std::string_view templ, const BigInt& first,
                                     const BigInt& second) {
    Wait(type, templ, first, &second);
}

void BattleSystem::Wait(LogType type, std::string_view templ, const BigInt& first, const BigInt* second) {
    battleLogs.emplace_front();
    WaitingMessage& message = TakeWaitingFront();
    message.type = type;
    message.templ = templ;
    message.first = first;
    message.two = second != nullptr;
    if (second) {
        message.second = *second;
    }
    ++waitingCount;
    Added();
}

BattleSystem::WaitingMessage& BattleSystem::TakeWaitingFront() {
    waitingFront = (waitingFront - 1) & (WAITING_PLACES - 1);
    WaitingMessage& front = waiting[waitingFront];
    front.templ = {};
    return front;
}

std::string BattleSystem::WaitingMessage::Make() const {
    return WrapColor(ColourOf(type), two ? Format(templ, first, second) : Format(templ, first));
}

void BattleSystem::MakeWaitingMessages() const {
    for (size_t i = 0; waitingCount > 0 && i < battleLogs.size(); ++i) {
        WaitingMessage& message = WaitingAt(i);
        if (!message.templ.empty()) {
            battleLogs[i] = message.Make();
            message.templ = {};
            --waitingCount;
        }
    }
}

// The newest message is in: its hearers hear it, the oldest leaves past the bound, the text follows.
void BattleSystem::Added() {
    ++unshownMessages;
    if (battleLogAdded.ListenerCount() > 0) {
        MakeWaitingMessages();
        battleLogAdded.Invoke(battleLogs.front());
    }
    if (battleLogs.size() > MAX_LOG_COUNT) {
        // The oldest leaves the text too, unless it never reached it.
        if (unshownMessages == battleLogs.size()) {
            --unshownMessages;
        } else {
            leavingBytes += battleLogs.back().size() + 1;
        }
        WaitingMessage& leaving = WaitingAt(battleLogs.size() - 1);
        waitingCount -= !leaving.templ.empty();
        leaving.templ = {};
        battleLogs.pop_back();
    }
    ShowBattleLogChanges();
}

// The text keeps every message but the newest and the leaving ones where they are: a full log is
// a long text, and a message arrives with every attack. It is edited when somebody reads it, once
// for all the messages that came meanwhile.
void BattleSystem::ShowBattleLogChanges() {
    LeaveOldLogText();
    if (uiText_BattleLog && uiText_BattleLog->WritesLater(*this)) {
        return;
    }
    if (!uiText_BattleLog || uiText_BattleLog != logShownIn ||
        uiText_BattleLog->Version() != logShownVersion) {
        UpdateBattleLogDisplay();
        return;
    }
    uiText_BattleLog->WriteLater(*this);
}

void BattleSystem::WriteNow() {
    MakeWaitingMessages();
    sbBattleLog.clear();
    for (size_t i = 0; i < unshownMessages; ++i) {
        sbBattleLog += battleLogs[i];
        sbBattleLog += '\n';
    }
    logShownIn->EditEnds(sbBattleLog, leavingBytes);
    logShownVersion = logShownIn->Version();
    unshownMessages = 0;
    leavingBytes = 0;
}

// The log has moved to another text element (or to none): the one it left shows what it was
// given until then, and is never written again.
void BattleSystem::LeaveOldLogText() {
    if (logShownIn != uiText_BattleLog) {
        SettleLogText();
        logShownIn = nullptr;
    }
}

void BattleSystem::SettleLogText() {
    if (Widget* waiting = Widget::Writer::WaitingIn()) {
        waiting->Settle();
    }
}

// True while the text element holds the whole log as it stands and nothing else wrote to it.
bool BattleSystem::BattleLogShown() const {
    return uiText_BattleLog && uiText_BattleLog == logShownIn &&
           uiText_BattleLog->Version() == logShownVersion && unshownMessages == 0 && leavingBytes == 0;
}

void BattleSystem::UpdateBattleLogDisplay() {
    LeaveOldLogText();
    if (!uiText_BattleLog) {
        Log::Warning("战斗日志UI Text组件未设置！");
        return;
    }
    // A text that brings itself up to date when read shows the whole log then.
    if (uiText_BattleLog->WritesLater(*this) || BattleLogShown()) {
        return;
    }
    uiText_BattleLog->SetRichText(true);
    MakeWaitingMessages();
    sbBattleLog.clear();
    for (const std::string& line : battleLogs) {
        sbBattleLog += line;
        sbBattleLog += '\n';
    }
    uiText_BattleLog->SwapText(sbBattleLog);
    logShownIn = uiText_BattleLog;
    logShownVersion = uiText_BattleLog->Version();
    unshownMessages = 0;
    leavingBytes = 0;
}
