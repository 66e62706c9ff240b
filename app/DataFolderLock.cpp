/*
 * Keeps two games off one data folder by holding an exclusive flock on a file in it, for as long
 * as the returned object keeps the descriptor open.
 */
#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace Tarsel::App {

std::unique_ptr<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& folder,
                                                     std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create the data folder " + folder.string() + ": " + ec.message();
        return nullptr;
    }
    const std::filesystem::path file = folder / kFileName;
    // The file's mere presence means nothing; only the lock counts. O_CLOEXEC keeps a started
    // program from inheriting the descriptor and holding the lock on.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // close may change errno, so the reason is saved first.
        const int why = errno;
        ::close(fd);
        error = why == EWOULDBLOCK ? "another game is running on the data folder " + folder.string()
                                   : "cannot lock " + file.string() + ": " + std::strerror(why);
        return nullptr;
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
    ::close(fd_);
}

}  // namespace Tarsel::App
