#include "battle/BattleSystem.h"
#include "core/Color.h"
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
    battleLogAdded.Invoke(battleLogs.front());
    if (battleLogs.size() > MAX_LOG_COUNT) {
        battleLogs.pop_back();
    }
    UpdateBattleLogDisplay();
}

void BattleSystem::UpdateBattleLogDisplay() {
    if (!uiText_BattleLog) {
        Log::Warning("战斗日志UI Text组件未设置！");
        return;
    }
    uiText_BattleLog->SetRichText(true);
    sbBattleLog.clear();
    for (const std::string& line : battleLogs) {
        sbBattleLog += line;
        sbBattleLog += '\n';
    }
    uiText_BattleLog->SwapText(sbBattleLog);
}
