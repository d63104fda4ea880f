/*
 * Keeps an account's recent save documents as one JSON array in a single stored string. Add parses
 * the list, puts the new backup in front, cuts the tail and stores the whole text again, while
 * List and NewestReadable only read. Parse takes all or nothing: one bad entry makes the list
 * unreadable, which List reports as empty and Add moves aside before starting afresh.
 */
#include "save/SaveBackups.h"

#include "core/Clock.h"
#include "core/JsonValue.h"
#include "core/JsonWriter.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "save/GameData.h"
#include "save/GameDataJson.h"

namespace {
constexpr size_t SHOWN_TIME_LENGTH = 19;  // "2026-12-30T18:00:00"
}

std::string SaveBackups::Key(const std::string& unionId) {
    return unionId + KEY_SUFFIX;
}

std::vector<SaveBackups::Backup> SaveBackups::List(const Prefs& store, const std::string& unionId) {
    std::vector<Backup> backups;
    if (store.HasKey(Key(unionId)) && !Parse(store.GetString(Key(unionId)), backups)) {
        backups.clear();
    }
    return backups;
}

void SaveBackups::Add(Prefs& store, const std::string& unionId, Backup backup) {
    std::vector<Backup> backups;
    std::string key = Key(unionId);
    if (store.HasKey(key) && !Parse(store.GetString(key), backups)) {
        std::string base = key + ".unreadable." + std::to_string(Clock::UnixSeconds());
        std::string aside = base;
        // A second list set aside within the same second must not overwrite the first: after
        // "...unreadable.1000" comes "...unreadable.1000.2", then ".3".
        for (int n = 2; store.HasKey(aside); ++n) {
            aside = base + "." + std::to_string(n);
        }
        // Copied before the new list is stored under key below, which replaces the old text.
        store.SetString(aside, store.GetString(key));
        Log::Warning("存档备份列表无法读取，原样保存在 " + aside + "，备份重新开始");
        backups.clear();
    }
    backups.insert(backups.begin(), std::move(backup));
    // Without this test, resize would also lengthen a short list, filling two backups up to five
    // with empty ones.
    if (backups.size() > MAX_KEPT) {
        backups.resize(MAX_KEPT);
    }
    store.SetString(key, ToText(backups));
}

std::optional<SaveBackups::Backup> SaveBackups::NewestReadable(const Prefs& store,
                                                               const std::string& unionId) {
    for (Backup& backup : List(store, unionId)) {
        GameData data;
        std::string error;
        // The document is read in full as the test, into a record that is then thrown away; the
        // caller gets the stored text.
        if (GameDataJson::Read(backup.document, data, error)) {
            return std::move(backup);
        }
    }
    return std::nullopt;
}

std::string SaveBackups::ShownTime(const std::string& time) {
    std::string shown = time.substr(0, SHOWN_TIME_LENGTH);
    // "2026-12-30T18:00:00+08:00" is cut to 19 characters, losing the offset, and its T at index
    // 10 becomes a space. A shorter or different text is shown as it is.
    if (shown.size() > 10 && shown[10] == 'T') {
        shown[10] = ' ';
    }
    return shown;
}

// [{"time":"2026-12-30T18:00:00+08:00","save":"{...}"}, ...], newest first.
bool SaveBackups::Parse(const std::string& text, std::vector<Backup>& backups) {
    JsonValue root;
    std::string error;
    if (!JsonValue::Parse(text, root, error) || root.kind != JsonValue::Kind::Array) {
        return false;
    }
    std::vector<Backup> read;
    for (const JsonValue& item : root.items) {
        const JsonValue* time = item.Find("time");
        const JsonValue* save = item.Find("save");
        if (!time || !save || time->kind != JsonValue::Kind::String ||
            save->kind != JsonValue::Kind::String) {
            return false;
        }
        read.push_back({time->text, save->text});
    }
    backups = std::move(read);
    return true;
}

std::string SaveBackups::ToText(const std::vector<Backup>& backups) {
    JsonWriter writer;
    writer.StartArray();
    for (const Backup& backup : backups) {
        writer.StartObject();
        writer.Key("time");
        writer.String(backup.time);
        writer.Key("save");
        writer.String(backup.document);
        writer.EndObject();
    }
    writer.EndArray();
    return writer.Document();
}
