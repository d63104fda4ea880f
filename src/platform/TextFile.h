// A whole file as text, for the files a player picks (exported saves): read up to a limit, and
// written whole or not at all, so a failed export never leaves half a file or spoils an old one.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class TextFile {
public:
    // What a read takes: a picked save is a file of its own; the settings may also come through a
    // pipe or a device (--config <(...), /dev/null).
    enum class Kind { RegularFile, AnyButFolder };

    // The file's bytes; false with the reason for a missing, unreadable or too large file, a folder,
    // or another kind than the one asked for.
    static bool Read(const std::string& path, size_t maxBytes, std::string& contents, std::string& error,
                     Kind kind = Kind::RegularFile);
    // Writes a new file beside the target, flushes it to the disk, then moves it over the target;
    // false with the reason, and the target as it was, when any step fails, when the target is
    // there and is no regular file (a link, a pipe, a folder), or when `stop`, asked between pieces
    // and before the move, says to give up (a signal came): the new file is removed in every case.
    static bool Write(const std::string& path, std::string_view contents, std::string& error,
                      const std::function<bool()>& stop = {});
};
