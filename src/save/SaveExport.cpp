/*
 * Moves a save between the store, a SaveExport and the text of a file: FromStore then ToFile on
 * the way out, FromFile then IntoStore on the way in. FromFile goes from cheap tests to costly
 * ones: size, JSON form, format, version, members, checksum, then the game's own readers.
 * WriteCovered alone writes the members under the checksum, so the sum made at export and the one
 * made at import run over the same layout.
 */
#include "save/SaveExport.h"

#include <fmt/format.h>

#include "core/Digest.h"
#include "core/JsonValue.h"
#include "core/JsonWriter.h"
#include "core/Prefs.h"
#include "idle/GoldExpInfo.h"
#include "idle/OnLineMgr.h"
#include "save/GameData.h"
#include "save/GameDataJson.h"
#include "save/SaveBackups.h"

namespace {
constexpr const char* NOT_AN_EXPORT = "这不是本游戏导出的存档文件";
constexpr const char* DAMAGED = "存档文件已损坏（校验和不符）";

// A changed name, order or value form here changes the checksum, and files exported before the
// change would then be refused as damaged.
void WriteCovered(JsonWriter& writer, const SaveExport& contents) {
    writer.Key("format");
    writer.String(SaveExport::FORMAT);
    writer.Key("version");
    writer.Int(SaveExport::VERSION);
    writer.Key("exportedAt");
    writer.String(contents.exportedAt);
    writer.Key("save");
    writer.String(contents.saveDocument);
    writer.Key("exitRecord");
    if (contents.exitRecord) {
        writer.String(*contents.exitRecord);
    } else {
        // Written as null rather than left out, because ReadMembers demands the member. It also
        // keeps a missing record apart from an empty text.
        writer.Null();
    }
}

// Gives null both for a missing member and for one of another kind, so callers need a single test.
const JsonValue* StringMember(const JsonValue& root, std::string_view name) {
    const JsonValue* member = root.Find(name);
    return member && member->kind == JsonValue::Kind::String ? member : nullptr;
}

// The members in their places and of their kinds; the checksum comes after, over what was read.
bool ReadMembers(const JsonValue& root, SaveExport& read, std::string& error) {
    const JsonValue* format = StringMember(root, "format");
    if (!format || format->text != SaveExport::FORMAT) {
        error = NOT_AN_EXPORT;
        return false;
    }
    const JsonValue* version = root.Find("version");
    if (!version || version->kind != JsonValue::Kind::Number) {
        error = NOT_AN_EXPORT;
        return false;
    }
    // Compared as text, so "1.0" does not match "1". The test precedes the remaining members so
    // that a file of another version is told so, not called damaged.
    if (version->text != std::to_string(SaveExport::VERSION)) {
        error = fmt::format("存档文件的版本是 {}，本游戏只能读取版本 {}", version->text, SaveExport::VERSION);
        return false;
    }
    const JsonValue* exportedAt = StringMember(root, "exportedAt");
    const JsonValue* save = StringMember(root, "save");
    const JsonValue* exitRecord = root.Find("exitRecord");
    const JsonValue* sha256 = StringMember(root, "sha256");
    bool exitRecordFits = exitRecord && (exitRecord->kind == JsonValue::Kind::String ||
                                         exitRecord->kind == JsonValue::Kind::Null);
    if (!exportedAt || !save || !exitRecordFits || !sha256) {
        error = DAMAGED;
        return false;
    }
    read.exportedAt = exportedAt->text;
    read.saveDocument = save->text;
    if (exitRecord->kind == JsonValue::Kind::String) {
        read.exitRecord.emplace(exitRecord->text);
    } else {
        read.exitRecord.reset();
    }
    // The sum is taken over the members written out anew from read, which must be filled first.
    // White space, member order and extra members in the file therefore do not affect it. The
    // digits are compared exactly, so an upper-case sum fails.
    if (SaveExport::Sha256(read.CoveredText()) != sha256->text) {
        error = DAMAGED;
        return false;
    }
    return true;
}

// Whatever the file holds goes through the readers the game itself loads with, before anything is written.
bool ReadableByTheGame(const SaveExport& read, std::string& error) {
    // Both records serve only as a trial and are dropped afterwards; what gets stored later is the
    // text from the file, unchanged.
    GameData data;
    std::string problem;
    if (!GameDataJson::Read(read.saveDocument, data, problem)) {
        error = "存档文件中的存档无法读取：" + problem;
        return false;
    }
    GoldExpInfo record;
    if (read.exitRecord && !GoldExpInfo::FromJson(*read.exitRecord, record, problem)) {
        error = "存档文件中的离线记录无法读取：" + problem;
        return false;
    }
    return true;
}
}  // namespace

std::string SaveExport::ToFile() const {
    JsonWriter writer;
    writer.StartObject();
    WriteCovered(writer, *this);
    writer.Key("sha256");
    // The sum covers an object that ends before this member, since it cannot include itself.
    writer.String(Sha256(CoveredText()));
    writer.EndObject();
    return writer.Document();
}

std::string SaveExport::CoveredText() const {
    JsonWriter writer;
    writer.StartObject();
    WriteCovered(writer, *this);
    writer.EndObject();
    return writer.Document();
}

bool SaveExport::FromFile(std::string_view text, SaveExport& contents, std::string& error) {
    // The limit is 67108864 bytes, and a file of exactly that size is still parsed.
    if (text.size() > MAX_FILE_SIZE) {
        error = "文件过大，不是本游戏导出的存档文件";
        return false;
    }
    JsonValue root;
    std::string problem;
    if (!JsonValue::Parse(text, root, problem) || root.kind != JsonValue::Kind::Object) {
        error = NOT_AN_EXPORT;
        return false;
    }
    SaveExport read;
    // The order counts: the second check reads the texts that the first one fills in, and runs
    // only if the checksum matched.
    if (!ReadMembers(root, read, error) || !ReadableByTheGame(read, error)) {
        return false;
    }
    contents = std::move(read);
    return true;
}

std::string SaveExport::Sha256(std::string_view text) {
    return Digest::Sha256Hex(text);
}

std::string SaveExport::ExitRecordKey(const std::string& unionId) {
    return OnLineMgr::KEY_PREFIX + unionId;
}

std::optional<SaveExport> SaveExport::FromStore(const Prefs& store, const std::string& unionId,
                                                std::string exportedAt) {
    // The save decides: an exit record without one is not exported.
    if (!store.HasKey(unionId)) {
        return std::nullopt;
    }
    SaveExport contents;
    contents.exportedAt = std::move(exportedAt);
    contents.saveDocument = store.GetString(unionId);
    if (store.HasKey(ExitRecordKey(unionId))) {
        contents.exitRecord = store.GetString(ExitRecordKey(unionId));
    }
    return contents;
}

void SaveExport::IntoStore(Prefs& store, const std::string& unionId, const std::string& current,
                           const std::string& backupTime) const {
    // An empty current means there is no save to keep, and a backup of it would push a real one
    // off the list.
    if (!current.empty()) {
        SaveBackups::Add(store, unionId, {backupTime, current});
    }
    store.SetString(unionId, saveDocument);
    if (exitRecord) {
        store.SetString(ExitRecordKey(unionId), *exitRecord);
    }
}
