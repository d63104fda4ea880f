// Keeps a second copy of the game off a data folder that one is already playing on, so two
// games never write the same save: a lock on idle-rpg.lock there, held while the game runs.
#pragma once

#include <memory>
#include <string>

class DataFolderLock {
public:
    static constexpr const char* FILE_NAME = "idle-rpg.lock";

    // Takes the folder's lock; nullptr with the reason when another game holds it or it can't be made.
    // The system drops the lock of a game that dies, so a killed game never blocks the next start.
    static std::unique_ptr<DataFolderLock> Acquire(const std::string& dataDir, std::string& error);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int descriptor) : fd(descriptor) {}

    int fd;
};
