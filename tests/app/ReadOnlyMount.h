// A folder made read-only for one child process alone, as a read-only disk is to everyone, root
// included: the folder keeps what it holds, and nothing in it can be written or made.
#pragma once

#include <filesystem>

class ReadOnlyMount {
public:
    // In the calling process, and the programs it starts: the folder mounted over itself read-only,
    // in a mount namespace of its own. False where mounting is not permitted.
    static bool Apply(const std::filesystem::path& folder);
    // Whether Apply works on this machine, tried in a child so that this process stays as it is.
    static bool Possible(const std::filesystem::path& folder);
};
