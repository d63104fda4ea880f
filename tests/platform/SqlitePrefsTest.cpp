#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "LogLines.h"
#include "TempFolder.h"
#include "WriteLockHolder.h"
#include "platform/SqlitePrefs.h"

namespace fs = std::filesystem;

namespace {

std::unique_ptr<SqlitePrefs> OpenStore(const std::string& path) {
    std::string error;
    auto store = SqlitePrefs::Open(path, error);
    EXPECT_TRUE(store) << error;
    EXPECT_TRUE(store || !error.empty());
    return store;
}

class SqlitePrefsTest : public ::testing::Test {
protected:
    std::unique_ptr<SqlitePrefs> Reopen() {
        store.reset();
        return OpenStore(path);
    }

    TempFolder folder;
    std::string path = folder / "prefs.sqlite3";
    std::unique_ptr<SqlitePrefs> store = OpenStore(path);
};

TEST_F(SqlitePrefsTest, SavedWritesAreThereAfterReopening) {
    store->SetString("GameData", "{\"playerLevel\":1}");
    store->SetString("Time0f8fad5b", "{\"gold\":5}");
    ASSERT_TRUE(store->Save());
    store->SetString("GameData", "{\"playerLevel\":2}");
    ASSERT_TRUE(store->Save());

    store = Reopen();
    EXPECT_EQ(store->GetString("GameData"), "{\"playerLevel\":2}") << "the newest save wins";
    EXPECT_EQ(store->GetString("Time0f8fad5b"), "{\"gold\":5}");
    EXPECT_TRUE(store->HasKey("GameData"));
    EXPECT_FALSE(store->HasKey("nothing here"));
    EXPECT_EQ(store->GetString("nothing here", "fallback"), "fallback");
}

TEST_F(SqlitePrefsTest, UnsavedWritesAreReadBackButGoneAfterReopening) {
    store->SetString("kept", "saved");
    ASSERT_TRUE(store->Save());
    store->SetString("kept", "changed later");
    store->SetString("new", "never saved");
    EXPECT_EQ(store->GetString("kept"), "changed later") << "reads see writes at once";
    EXPECT_TRUE(store->HasKey("new"));

    store = Reopen();
    EXPECT_EQ(store->GetString("kept"), "saved");
    EXPECT_FALSE(store->HasKey("new"));
}

// A throwaway folder's store skips the disk sync, never the commit: what it saved is there again.
TEST_F(SqlitePrefsTest, AThrowawayStoreStillCommitsWhatItSaves) {
    store.reset();
    std::string error;
    store = SqlitePrefs::Open(path, error, SqlitePrefs::Durability::Throwaway);
    ASSERT_NE(store, nullptr) << error;
    store->SetString("GameData", "{\"playerLevel\":3}");
    ASSERT_TRUE(store->Save());
    store->SetString("GameData", "never saved");
    store = Reopen();
    EXPECT_EQ(store->GetString("GameData"), "{\"playerLevel\":3}");
}

TEST_F(SqlitePrefsTest, SavingWithNothingNewSucceeds) {
    EXPECT_TRUE(store->Save());
    store->SetString("a", "1");
    EXPECT_TRUE(store->Save());
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(Reopen()->GetString("a"), "1");
}

struct OddText {
    const char* name;
    std::string text;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const OddText& c, std::ostream* out) {
    *out << c.name;
}

class SqlitePrefsTextTest : public SqlitePrefsTest, public ::testing::WithParamInterface<OddText> {};

// Keys and values go to the store as they are: nothing in them can change what the store does.
TEST_P(SqlitePrefsTextTest, ComesBackByteForByteAsKeyAndAsValue) {
    const std::string& text = GetParam().text;
    store->SetString("neighbour", "untouched");
    ASSERT_TRUE(store->Save());
    store->SetString(text, text);
    store->SetString("value of " + text, text);
    ASSERT_TRUE(store->Save());

    store = Reopen();
    EXPECT_TRUE(store->HasKey(text));
    EXPECT_EQ(store->GetString(text), text);
    EXPECT_EQ(store->GetString("value of " + text), text);
    EXPECT_EQ(store->GetString("neighbour"), "untouched");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SqlitePrefsTextTest,
    ::testing::Values(
        OddText{"Empty", ""}, OddText{"SqlQuote", "x'); DROP TABLE prefs; --"},
        OddText{"DoubleQuotes", "{\"name\":\"\\\"quoted\\\"\"}"}, OddText{"LikePattern", "GameData%_*?"},
        OddText{"Chinese", "玩家存档：金币 1.23e4，欢迎回来！"}, OddText{"Emoji", "⚔️🛡️👑"},
        OddText{"ControlBytes", "\x01\x02\t\r\n\x1b[31m\x7f"}, OddText{"NotUtf8", "\xff\xfe\x80\xc0\xaf"},
        OddText{"Backslashes", "C:\\saves\\%s%n\\0"}, OddText{"Megabyte", std::string(1 << 20, 'g') + "end"}),
    [](const ::testing::TestParamInfo<OddText>& info) { return std::string(info.param.name); });

struct OpenFailure {
    const char* name;
    std::function<std::string(const TempFolder& folder)> place;  // makes the case, gives the path to open
    const char* reason;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const OpenFailure& c, std::ostream* out) {
    *out << c.name;
}

class SqlitePrefsOpenTest : public ::testing::TestWithParam<OpenFailure> {};

TEST_P(SqlitePrefsOpenTest, FailsWithTheReasonAndThePath) {
    TempFolder folder;
    std::string path = GetParam().place(folder);
    std::string error;
    EXPECT_EQ(SqlitePrefs::Open(path, error), nullptr);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Places, SqlitePrefsOpenTest,
    ::testing::Values(OpenFailure{"MissingFolder",
                                  [](const TempFolder& folder) { return folder / "missing/prefs.sqlite3"; },
                                  "unable to open database file (No such file or directory)"},
                      OpenFailure{"AFolder",
                                  [](const TempFolder& folder) {
                                      fs::create_directory(folder / "prefs.sqlite3");
                                      return folder / "prefs.sqlite3";
                                  },
                                  "unable to open database file"},
                      OpenFailure{"NotAStore",
                                  [](const TempFolder& folder) {
                                      std::ofstream(folder / "prefs.sqlite3")
                                          << "these are not the saves you seek\n";
                                      return folder / "prefs.sqlite3";
                                  },
                                  "file is not a database"}),
    [](const ::testing::TestParamInfo<OpenFailure>& info) { return std::string(info.param.name); });

// Garbage over pages of the file, as a failing disk or another program may leave it.
void Damage(const std::string& path, long offset, size_t bytes) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(offset);
    for (size_t i = 0; i < bytes; ++i) {
        file.put(static_cast<char>(0xA5 ^ (i * 131)));
    }
}

// A damaged store is never used as if it were a new one: opening refuses it, or keeps the file as it
// is under a name of its own and starts a new store with every entry that could still be read.
TEST(SqlitePrefsRescueTest, ADamagedStoreIsKeptAsideAndWhatCanBeReadOfItComesBack) {
    TempFolder folder;
    std::string path = folder / "prefs.sqlite3";
    {
        auto store = OpenStore(path);
        store->SetString("LocalAccounts", "[\"甲\"]");
        store->SetString("Timeu1", "{\"avgGold\":1}");
        ASSERT_TRUE(store->Save());
        // Written last, so that its overflow pages are the file's last ones.
        store->SetString("u1", std::string(64 * 1024, 's'));
        ASSERT_TRUE(store->Save());
    }
    std::string original;
    {
        long size = static_cast<long>(fs::file_size(path));
        Damage(path, size - 4096, 4096);
        std::ifstream in(path, std::ios::binary);
        original.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::string error;
    EXPECT_EQ(SqlitePrefs::Open(path, error), nullptr) << "refused unless asked to keep it aside";
    EXPECT_NE(error.find("cannot open the preference store " + path), std::string::npos) << error;

    auto store =
        SqlitePrefs::Open(path, error, SqlitePrefs::Durability::Disk, SqlitePrefs::IfDamaged::KeepAside);
    ASSERT_TRUE(store) << error;
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        if (entry.path().filename().string().starts_with("prefs.sqlite3.unreadable.")) {
            kept.push_back(entry.path());
        }
    }
    ASSERT_EQ(kept.size(), 1u) << "the damaged file alone, without an index or a log of its own";
    std::ifstream in(kept[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), original) << "kept as it was";
    EXPECT_EQ(store->RescueNote(),
              "存档库已损坏，原文件已另存为 " + kept[0].string() + "；能读出的 3 条记录已放进新的存档库");
    EXPECT_EQ(store->GetString("LocalAccounts"), "[\"甲\"]");
    EXPECT_EQ(store->GetString("Timeu1"), "{\"avgGold\":1}");
    // The value whose last page was hit comes back as its pages hold it; the game's own reader
    // judges it then, as any save.
    EXPECT_NE(store->GetString("u1"), std::string(64 * 1024, 's'));

    store = OpenStore(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("Timeu1"), "{\"avgGold\":1}") << "the new store is whole and committed";
    EXPECT_TRUE(store->RescueNote().empty());
}

TEST(SqlitePrefsRescueTest, AFileThatIsNoStoreAtAllIsKeptAsideToo) {
    TempFolder folder;
    std::string path = folder / "prefs.sqlite3";
    std::ofstream(path) << "these are not the saves you seek\n";
    std::string error;
    auto store =
        SqlitePrefs::Open(path, error, SqlitePrefs::Durability::Disk, SqlitePrefs::IfDamaged::KeepAside);
    ASSERT_TRUE(store) << error;
    EXPECT_NE(store->RescueNote().find("能读出的 0 条记录"), std::string::npos) << store->RescueNote();
    store->SetString("a", "b");
    EXPECT_TRUE(store->Save());
}

// What a failing Save must do: report once, say why for the player, keep everything, and commit it
// all once it can; whoever listens hears when saving starts to fail and when it works again.
void ExpectFailedSavesKeepWrites(SqlitePrefs& store, const std::function<void()>& makeRoom,
                                 const std::string& why, bool noRoom) {
    LogLines log;
    int changes = 0;
    store.OnSaveOutcomeChanged([&] { ++changes; });
    std::string big(256 * 1024, 'x');
    store.SetString("GameData", big);
    store.SetString("TimeA", "{\"gold\":1}");
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << "one error line per failing Save";
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(store.SaveFailure(), why);
    EXPECT_EQ(store.OutOfSpace(), noRoom);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(store.GetString("GameData"), big) << "the game keeps playing on what it wrote";
    EXPECT_EQ(store.GetString("kept"), "committed earlier");

    makeRoom();
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(store.SaveFailure(), "");
    EXPECT_FALSE(store.OutOfSpace());
    EXPECT_EQ(changes, 2);
}

TEST_F(SqlitePrefsTest, ASaveBlockedByAnotherProgramCommitsLater) {
    store->SetString("kept", "committed earlier");
    ASSERT_TRUE(store->Save());
    WriteLockHolder other(path);
    ASSERT_TRUE(other.locked);
    ExpectFailedSavesKeepWrites(
        *store, [&] { other.Release(); }, "存档文件被其他程序占用", false);

    store = Reopen();
    EXPECT_EQ(store->GetString("GameData").size(), 256u * 1024);
    EXPECT_EQ(store->GetString("TimeA"), "{\"gold\":1}");
    EXPECT_EQ(store->GetString("kept"), "committed earlier");
}

// A tmpfs of its own, mounted in a mount namespace private to this test process so that nothing
// else on the machine sees it. Needs the right to mount (root); Mounted() says whether it worked.
class SmallDisk {
public:
    SmallDisk(const fs::path& at, const std::string& options) : path(at) {
        static const bool privateMounts =
            ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        fs::create_directories(path);
        mounted = privateMounts && ::mount("tmpfs", path.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted) {
            ::umount2(path.c_str(), MNT_DETACH);
        }
    }
    bool Mounted() const { return mounted; }
    bool MakeReadOnly() {
        return ::mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

    // Writes a file until the disk has no room left.
    void Fill(const fs::path& file) {
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::string block(4096, 'f');
        for (size_t size = block.size(); size > 0; size /= 2) {
            while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
            }
        }
        ::close(fd);
    }

private:
    fs::path path;
    bool mounted = false;
};

TEST(SqlitePrefsDiskTest, ASaveOnAFullDiskCommitsOnceThereIsRoomAgain) {
    TempFolder folder;
    SmallDisk disk(folder.Path() / "disk", "size=1m");
    if (!disk.Mounted()) {
        GTEST_SKIP() << "needs the right to mount a small disk (root)";
    }
    std::string path = (folder.Path() / "disk" / "prefs.sqlite3").string();
    auto store = OpenStore(path);
    store->SetString("kept", "committed earlier");
    ASSERT_TRUE(store->Save());
    fs::path filler = folder.Path() / "disk" / "filler";
    disk.Fill(filler);
    ExpectFailedSavesKeepWrites(
        *store, [&] { fs::remove(filler); }, "磁盘已满", true);

    store.reset();
    store = OpenStore(path);
    EXPECT_EQ(store->GetString("GameData").size(), 256u * 1024);
    EXPECT_EQ(store->GetString("kept"), "committed earlier");
}

// A folder the game may not write to: a read-only disk where one can be mounted, else (not as root,
// where permissions stop nothing) a folder without write permission.
TEST(SqlitePrefsDiskTest, AReadOnlyFolderIsRefusedAtOpening) {
    TempFolder folder;
    fs::path place = folder.Path() / "disk";
    SmallDisk disk(place, "size=1m");
    std::string existing = (place / "prefs.sqlite3").string();
    {
        auto store = OpenStore(existing);
        store->SetString("kept", "x");
        ASSERT_TRUE(store->Save());
    }
    std::string cannotCreate;
    if (disk.Mounted()) {
        ASSERT_TRUE(disk.MakeReadOnly());
        cannotCreate = "cannot create it (Read-only file system)";
    } else if (::geteuid() != 0) {
        fs::permissions(existing, fs::perms::owner_read);
        fs::permissions(place, fs::perms::owner_read | fs::perms::owner_exec);
        cannotCreate = "cannot create it (Permission denied)";
    } else {
        GTEST_SKIP() << "as root only a read-only disk stops writes, and mounting one failed";
    }
    std::string created = (place / "new.sqlite3").string();
    for (auto [path, reason] : {std::pair{existing, std::string("the file or its folder is read-only")},
                                std::pair{created, cannotCreate}}) {
        std::string error;
        EXPECT_EQ(SqlitePrefs::Open(path, error), nullptr) << path;
        EXPECT_EQ(error, "cannot open the preference store " + path + ": " + reason);
    }
    EXPECT_FALSE(fs::exists(created));
    std::error_code ec;
    fs::permissions(place, fs::perms::owner_all, ec);  // so the folder can be removed
}

}  // namespace
