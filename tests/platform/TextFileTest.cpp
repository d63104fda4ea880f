#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "TempFolder.h"
#include "platform/TextFile.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Nothing but the target is left in the folder: no half-written file beside it.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(TextFile, AWriteReplacesARegularFileWhole) {
    TempFolder folder;
    std::string path = folder / "save.json";
    std::string error;
    ASSERT_TRUE(TextFile::Write(path, "old", error)) << error;
    ASSERT_TRUE(TextFile::Write(path, "new", error)) << error;
    EXPECT_EQ(ReadAll(path), "new");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"save.json"});
}

// What stands at the target and is no regular file is left as it is, with one reason: a link is not
// replaced by a file of its own, a pipe or a socket not by a file either.
TEST(TextFile, AWriteGoesToARegularFileOnly) {
    TempFolder folder;
    std::string kept = folder / "kept.json";
    std::ofstream(kept) << "kept";
    std::string link = folder / "link.json";
    fs::create_symlink(kept, link);
    std::string pipe = folder / "pipe.json";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string socketPath = folder / "socket.json";
    int socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    std::string dangling = folder / "dangling.json";
    fs::create_symlink(folder / "nowhere.json", dangling);

    struct Case {
        std::string path;
        std::string reason;
    };
    for (const Case& c :
         {Case{link, "a symbolic link, not a regular file"},
          Case{dangling, "a symbolic link, not a regular file"}, Case{pipe, "not a regular file"},
          Case{socketPath, "not a regular file"}, Case{folder.Path().string(), std::strerror(EISDIR)}}) {
        std::string error;
        EXPECT_FALSE(TextFile::Write(c.path, "export", error)) << c.path;
        EXPECT_EQ(error, c.reason) << c.path;
    }
    ::close(socketFd);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_socket(socketPath));
    EXPECT_EQ(ReadAll(kept), "kept");
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"dangling.json", "kept.json", "link.json",
                                                              "pipe.json", "socket.json"}));
}

// A stop asked for while the file is written (a signal) abandons it: the half-written file goes and
// the target stays as it was, whether the stop comes between two pieces or after the last.
TEST(TextFile, AStopDuringTheWriteLeavesNoPartAndTheTargetAsItWas) {
    TempFolder folder;
    std::string path = folder / "save.json";
    std::ofstream(path) << "older export";
    std::string contents(3 * 1024 * 1024, 'x');
    for (int askedBeforeStop : {0, 1, 2, 3}) {
        int asked = 0;
        std::string error;
        EXPECT_FALSE(TextFile::Write(path, contents, error, [&] { return asked++ >= askedBeforeStop; }))
            << askedBeforeStop;
        EXPECT_EQ(error, "stopped before the file was complete");
        EXPECT_EQ(ReadAll(path), "older export");
        EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"save.json"}) << askedBeforeStop;
    }
    std::string error;
    EXPECT_TRUE(TextFile::Write(path, contents, error, [] { return false; })) << error;
    EXPECT_EQ(ReadAll(path), contents);
}

}  // namespace
