// An exported save: one account's save document and exit record exactly as the store holds them,
// when they were exported, and a SHA-256 by which a damaged file is told from a good one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class Prefs;

class SaveExport {
public:
    static constexpr const char* FORMAT = "idle-rpg-save";
    static constexpr int VERSION = 1;
    // Larger than any real save by far; a larger file is refused before it is parsed.
    static constexpr size_t MAX_FILE_SIZE = 64 * 1024 * 1024;

    // The file: {"format":"idle-rpg-save","version":1,"exportedAt":..,"save":..,"exitRecord":..,
    // "sha256":..}, the save and the exit record as JSON strings holding the stored texts.
    std::string ToFile() const;
    // Reads a file: its format and version, its checksum, then the save with the game's own reader
    // and the exit record with the earnings' reader. False with one line saying why, and contents
    // as they were, when any of them fails.
    static bool FromFile(std::string_view text, SaveExport& contents, std::string& error);
    // What the checksum covers: every member but "sha256", in the file's order, as the game's JSON
    // writer writes them (no white space), so a change of any byte of them changes the sum.
    std::string CoveredText() const;
    // The SHA-256 of text as 64 lower-case hexadecimal digits.
    static std::string Sha256(std::string_view text);

    // The account's save and exit record as the store holds them now; nothing without a save.
    static std::optional<SaveExport> FromStore(const Prefs& store, const std::string& unionId,
                                               std::string exportedAt);
    // Writes these as the account's save (and exit record, when they have one) after keeping
    // `current` as its newest backup; the caller commits, so that it all happens or none of it.
    void IntoStore(Prefs& store, const std::string& unionId, const std::string& current,
                   const std::string& backupTime) const;
    // The key of the account's exit record.
    static std::string ExitRecordKey(const std::string& unionId);

    std::string exportedAt;                 // local time, ISO 8601 with its offset
    std::string saveDocument;               // the save as stored under the account's identifier
    std::optional<std::string> exitRecord;  // none: the account had never left the game
};
