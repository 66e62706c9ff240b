#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Tarsel::App {

// One game per data folder: the preference store and the embedded services' database expect to
// be the only writers, and a second game's writes would fail as "database is locked" and be lost.
// The lock is an advisory lock on a file in the folder, held for as long as this object lives; the
// system drops it when the process ends, however it ends.
class DataFolderLock {
public:
    // The lock, or nothing with `error` saying why (another game holds it, or the folder cannot
    // be made).
    static std::unique_ptr<DataFolderLock> Take(const std::filesystem::path& folder,
                                                std::string& error);

    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    static constexpr const char* kFileName = "golf.lock";

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace Tarsel::App
