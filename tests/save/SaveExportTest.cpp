/*
 * Checks that a stored save and its exit record can leave as one sealed text file and come back
 * unchanged, and that a damaged or foreign file is refused without touching the caller's object.
 * Most tests start from one sample export, turn it into text with ToFile and give that text, whole
 * or altered, to FromFile. The refusal cases form a table: some alter the finished text and keep
 * its old checksum, others change the contents first so that the checksum matches. The later tests
 * use in-memory stores to follow an export from one account key to another and to pin how the
 * replaced saves are kept as backups.
 */
#include <gtest/gtest.h>

#include "core/JsonValue.h"
#include "save/GameData.h"
#include "save/GameDataJson.h"
#include "save/SaveBackups.h"
#include "save/SaveExport.h"
#include "support/CaseName.h"
#include "support/MemoryPrefs.h"

namespace {

// The sample that the other tests vary. The gold, 10^40 + 7, is beyond any 64-bit integer, so a
// reader that narrowed numbers would lose digits. The digits 42 matter too: a refusal case looks
// for them in the finished file.
SaveExport Exported() {
    GameData data;
    data.playerLevel = 42;
    data.playerGold = BigInt::Pow(10, 40) + 7;
    data.monsterType = "Wind";
    data.monsterRank = "Emperor";
    SaveExport contents;
    contents.exportedAt = "2026-12-30T18:00:00+08:00";
    contents.saveDocument = GameDataJson::Write(data);
    contents.exitRecord = R"({"ExitGameTime":"2026-12-30T17:59:00+08:00","avgGold":60,"avgExp":6})";
    return contents;
}

TEST(SaveExport, TheFileNamesItsFormatAndVersionAndHoldsTheStoredTextsAsTheyAre) {
    SaveExport contents = Exported();
    std::string file = contents.ToFile();
    JsonValue root;
    std::string error;
    ASSERT_TRUE(JsonValue::Parse(file, root, error)) << error;
    EXPECT_EQ(root.Find("format")->text, "idle-rpg-save");
    // The version is a bare number in the file, and text gives its digits, hence the comparison
    // with a string.
    EXPECT_EQ(root.Find("version")->text, "1");
    EXPECT_EQ(root.Find("exportedAt")->text, contents.exportedAt);
    EXPECT_EQ(root.Find("save")->text, contents.saveDocument);
    EXPECT_EQ(root.Find("exitRecord")->text, *contents.exitRecord);
    EXPECT_EQ(root.Find("sha256")->text, SaveExport::Sha256(contents.CoveredText()));
    // Cuts the file at its last sha256 member and closes the object again, so {"a":1,"sha256":"x"}
    // would become {"a":1}. This holds only while the checksum is the last member written.
    EXPECT_EQ(file.substr(0, file.rfind(",\"sha256\"")) + "}", contents.CoveredText())
        << "the checksum covers every other member exactly as the file writes them";
}

// The test above compares the file's checksum with Sha256 itself, so a wrong digest would agree
// with itself there. The fixed values here tie it to the standard.
TEST(SaveExport, Sha256IsTheStandardDigest) {
    EXPECT_EQ(SaveExport::Sha256(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(SaveExport::Sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(SaveExport, AFileReadsBackToTheSameContents) {
    // Runs once with an exit record and once without, since the record is optional and its absence
    // must survive the trip as well.
    for (std::optional<std::string> exitRecord : {Exported().exitRecord, std::optional<std::string>()}) {
        SaveExport contents = Exported();
        contents.exitRecord = exitRecord;
        SaveExport read;
        std::string error;
        ASSERT_TRUE(SaveExport::FromFile(contents.ToFile(), read, error)) << error;
        EXPECT_EQ(read.exportedAt, contents.exportedAt);
        EXPECT_EQ(read.saveDocument, contents.saveDocument);
        EXPECT_EQ(read.exitRecord, contents.exitRecord);
    }
}

// Numbers of any length come through as the writer wrote them, as in the game's own saves.
TEST(SaveExport, AFileWithAMillionDigitGoldReads) {
    GameData data;
    // One 7 and 999,999 threes make a number of exactly 1,000,000 digits.
    ASSERT_TRUE(BigInt::TryParse("7" + std::string(999'999, '3'), data.playerGold));
    SaveExport contents = Exported();
    contents.saveDocument = GameDataJson::Write(data);
    SaveExport read;
    std::string error;
    ASSERT_TRUE(SaveExport::FromFile(contents.ToFile(), read, error)) << error;
    GameData back;
    ASSERT_TRUE(GameDataJson::Read(read.saveDocument, back, error)) << error;
    EXPECT_EQ(back.playerGold, data.playerGold);
}

// Every byte of the file counts: each one changed in turn is either refused or, for the few
// bytes the JSON reader ignores, read as the very same contents.
TEST(SaveExport, AnyOneByteChangeIsRefusedOrChangesNothing) {
    SaveExport contents = Exported();
    std::string file = contents.ToFile();
    int refused = 0;
    for (size_t at = 0; at < file.size(); ++at) {
        std::string changed = file;
        // Flipping the lowest bit always yields a different byte, for example '0' becomes '1' and
        // '{' becomes 'z'.
        changed[at] = static_cast<char>(changed[at] ^ 0x01);
        SaveExport read;
        std::string error;
        if (SaveExport::FromFile(changed, read, error)) {
            EXPECT_EQ(read.saveDocument, contents.saveDocument) << "byte " << at;
            EXPECT_EQ(read.exitRecord, contents.exitRecord) << "byte " << at;
        } else {
            EXPECT_FALSE(error.empty());
            ++refused;
        }
    }
    // Without this bound the loop would also pass for a reader that ignored changes. At most two
    // positions may be accepted, so a file of 900 bytes needs at least 898 refusals.
    EXPECT_GE(refused, static_cast<int>(file.size()) - 2);
}

// One row of the refusal table. The reason is a fragment looked for inside the error, not the
// whole message.
struct Refusal {
    const char* what;
    std::string file;
    std::string reason;
};

// Replaces the first match only and leaves the checksum stale. If the text is not found the file
// comes back unchanged, and the case then fails because FromFile accepts it.
std::string WithMember(const std::string& file, const std::string& from, const std::string& to) {
    std::string changed = file;
    size_t at = changed.find(from);
    return at == std::string::npos ? changed : changed.replace(at, from.size(), to);
}

void ExpectRefused(const std::string& file, const std::string& reason) {
    SaveExport contents;
    // A marker that shows whether a failed read wrote to its output. FromFile must leave it in
    // place whatever the reason for the refusal.
    contents.saveDocument = "kept";
    std::string error;
    EXPECT_FALSE(SaveExport::FromFile(file, contents, error));
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_NE(error.find(reason), std::string::npos) << error;
    EXPECT_EQ(contents.saveDocument, "kept");
}

// Adds nothing to the gtest base; TEST_P needs a class that carries the Refusal parameter.
class RefusedFile : public testing::TestWithParam<Refusal> {};

TEST_P(RefusedFile, IsRefusedWithOneLineAndLeavesTheContentsAsTheyWere) {
    ExpectRefused(GetParam().file, GetParam().reason);
}

// Made in the test, not among the cases: every case is copied when the program starts, and this one
// is 64 MiB.
TEST(SaveExport, AFileOverTheLimitIsRefusedUnread) {
    // One byte over the limit. Spaces are no JSON either, so getting the size message shows that
    // the size is judged before the content.
    ExpectRefused(std::string(SaveExport::MAX_FILE_SIZE + 1, ' '), "文件过大");
}

// A file whose contents were changed and sealed with a new, matching checksum: only the game's
// own readers can tell.
SaveExport WithSave(std::string document) {
    SaveExport contents = Exported();
    contents.saveDocument = std::move(document);
    return contents;
}

// The opening text already holds the first item, so the loop starts at 1: BagOf(3) gives
// {"inventory":[{},{},{}]}. The count must be at least 1, as 0 would still give one item.
std::string BagOf(int items) {
    std::string bag = R"({"inventory":[{})";
    for (int i = 1; i < items; ++i) {
        bag += ",{}";
    }
    return bag + "]}";
}

// The counterpart of WithSave for the exit record: ToFile seals whatever text is put here, so a
// refusal has to come from reading the record.
SaveExport WithExitRecord(std::string record) {
    SaveExport contents = Exported();
    contents.exitRecord = std::move(record);
    return contents;
}

// The expected reasons also fix the order of the checks. A file changed to version 2 has a stale
// checksum as well, yet must be refused for its version, so the version is judged before the
// checksum.
INSTANTIATE_TEST_SUITE_P(
    SaveExport, RefusedFile,
    testing::Values(
        Refusal{"not json", "这不是JSON", "不是本游戏导出的存档文件"},
        Refusal{"another programs json", R"({"name":"something else"})", "不是本游戏导出的存档文件"},
        Refusal{"a bare save document", Exported().saveDocument, "不是本游戏导出的存档文件"},
        Refusal{"empty file", "", "不是本游戏导出的存档文件"},
        Refusal{"newer version", WithMember(Exported().ToFile(), R"("version":1)", R"("version":2)"),
                "版本是 2"},
        Refusal{"version as text", WithMember(Exported().ToFile(), R"("version":1)", R"("version":"1")"),
                "不是本游戏导出的存档文件"},
        Refusal{"changed gold", WithMember(Exported().ToFile(), "42", "43"), "校验和不符"},
        Refusal{"checksum missing", WithMember(Exported().ToFile(), R"(,"sha256")", R"(,"sha255")"),
                "已损坏"},
        Refusal{"save missing", WithMember(Exported().ToFile(), R"("save":)", R"("sav":)"), "已损坏"},
        Refusal{"resealed save that is no save", WithSave("[1,2]").ToFile(), "存档文件中的存档无法读取"},
        Refusal{"resealed save with a bad member", WithSave(R"({"playerGold":"lots"})").ToFile(),
                "存档文件中的存档无法读取：playerGold"},
        Refusal{"resealed broken exit record", WithExitRecord("not a record").ToFile(), "离线记录无法读取"},
        Refusal{"resealed exit record without its time",
                WithExitRecord(R"({"avgGold":60,"avgExp":6})").ToFile(),
                "存档文件中的离线记录无法读取：ExitGameTime: missing"},
        Refusal{"resealed item of no slot", WithSave(R"({"inventory":[{"type":6}]})").ToFile(),
                "存档文件中的存档无法读取：inventory: [0].type"},
        Refusal{"resealed item with a long id",
                WithSave(R"({"inventory":[{"id":")" + std::string(1 << 20, '7') + R"("}]})").ToFile(),
                "存档文件中的存档无法读取：inventory: [0].id: expected a UUID or null"},
        Refusal{"resealed bag of 101", WithSave(BagOf(101)).ToFile(),
                "存档文件中的存档无法读取：inventory: 101 items"}),
    NameFromWhat());

TEST(SaveExport, AStoredSaveGoesOutAndInWithItsExitRecordAndTheOldSaveAsABackup) {
    MemoryPrefs from;
    from.values["a"] = Exported().saveDocument;
    // The exit record lives under "Time" followed by the account key, so account a uses Timea and
    // account b below uses Timeb.
    from.values["Timea"] = *Exported().exitRecord;
    std::optional<SaveExport> out = SaveExport::FromStore(from, "a", "2026-12-30T18:00:00+08:00");
    ASSERT_TRUE(out);
    EXPECT_EQ(out->saveDocument, from.values["a"]);
    EXPECT_EQ(out->exitRecord, from.values["Timea"]);
    EXPECT_FALSE(SaveExport::FromStore(from, "nobody", "").has_value());

    MemoryPrefs into;
    into.values["b"] = "the save before";
    // The third argument is the save being replaced; it ends up as the backup, stamped with the
    // time given last.
    out->IntoStore(into, "b", into.values["b"], "2026-12-31T09:00:00+08:00");
    EXPECT_EQ(into.values["b"], out->saveDocument);
    EXPECT_EQ(into.values["Timeb"], *out->exitRecord);
    std::vector<SaveBackups::Backup> backups = SaveBackups::List(into, "b");
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0].document, "the save before");
    EXPECT_EQ(backups[0].time, "2026-12-31T09:00:00+08:00");
    // IntoStore only sets values. The save, the exit record and the backup can then reach the disk
    // in one commit made by the caller.
    EXPECT_EQ(into.saves, 0) << "the caller commits";
}

TEST(SaveBackups, TheNewestFiveAreKeptNewestFirst) {
    MemoryPrefs store;
    for (int i = 1; i <= 7; ++i) {
        SaveBackups::Add(store, "u",
                         {"2026-12-30T18:0" + std::to_string(i) + ":00+08:00", "save " + std::to_string(i)});
    }
    std::vector<SaveBackups::Backup> backups = SaveBackups::List(store, "u");
    ASSERT_EQ(backups.size(), SaveBackups::MAX_KEPT);
    for (size_t i = 0; i < backups.size(); ++i) {
        // Of the saves 1 to 7 the last five remain: index 0 holds save 7 and index 4 holds save 3.
        EXPECT_EQ(backups[i].document, "save " + std::to_string(7 - i));
    }
    EXPECT_EQ(SaveBackups::ShownTime(backups[0].time), "2026-12-30 18:07:00");
    EXPECT_TRUE(store.values.contains("u.backups"));
    EXPECT_TRUE(SaveBackups::List(store, "other").empty());
}

TEST(SaveBackups, TheNewestReadableSkipsBackupsTheGameCannotLoad) {
    MemoryPrefs store;
    SaveBackups::Add(store, "u", {"t1", Exported().saveDocument});
    // The broken text is added last and is therefore the newest, so returning t1 proves that it
    // was tried and passed over.
    SaveBackups::Add(store, "u", {"t2", "{broken"});
    std::optional<SaveBackups::Backup> newest = SaveBackups::NewestReadable(store, "u");
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->time, "t1");
    EXPECT_FALSE(SaveBackups::NewestReadable(store, "nobody"));
}

TEST(SaveBackups, AnUnreadableListIsKeptAsideAndANewOneStarted) {
    MemoryPrefs store;
    // The array is never closed, so the text does not parse as a list.
    store.values["u.backups"] = "[{\"time\":1}";
    EXPECT_TRUE(SaveBackups::List(store, "u").empty());
    // Listing treats the broken text as empty, but adding must write under the same key. The old
    // text has to move elsewhere first or it would be lost.
    SaveBackups::Add(store, "u", {"t", "doc"});
    ASSERT_EQ(SaveBackups::List(store, "u").size(), 1u);
    // Searches by prefix because the rest of the key is left open by this test.
    auto aside = std::find_if(store.values.begin(), store.values.end(), [](const auto& entry) {
        return entry.first.starts_with("u.backups.unreadable.");
    });
    ASSERT_NE(aside, store.values.end());
    EXPECT_EQ(aside->second, "[{\"time\":1}");
}

}  // namespace
