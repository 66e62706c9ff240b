/*
 * Turns file system calls into plain results, with the reason for a failure written by Fail into
 * the caller's string if there is one. Reading and writing use POSIX descriptors, while the
 * existence checks, listing and folder creation use std::filesystem's error_code overloads.
 * WriteAllText chains the helpers: CreateTemporary opens a file beside the target, WriteFully
 * fills it, a rename puts it in place and SyncFolder follows. Later calls may change errno, so it
 * is copied before any clean-up.
 */
#include "engine/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;

// Returns false in every case, so that a caller can report and give up in one statement.
bool Fail(std::string* error, std::string_view what, const fs::path& path, int code) {
    if (error) {
        *error =
            std::string(what) + " " + path.string() + ": " + std::generic_category().message(code);
    }
    return false;
}

bool Fail(std::string* error, std::string_view what, const fs::path& path,
          const std::error_code& code) {
    if (error) {
        *error = std::string(what) + " " + path.string() + ": " + code.message();
    }
    return false;
}

// One write may take only part of the text, so the loop drops what was taken and goes on. On
// false, errno is still that of the failed write, for the caller to read.
bool WriteFully(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Names of temporary files only need to differ within this process; the pid covers the rest.
std::atomic<unsigned> temporaryCounter{0};

// Opens a new temporary file next to `path`; -1 and errno on failure.
int CreateTemporary(const fs::path& path, fs::path& temporary) {
    fs::path folder = path.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        // In process 412 the first name tried for save.txt would be .save.txt.tmp412-0. Staying in
        // the target's folder keeps both names on one file system, which rename needs.
        temporary = folder / ("." + path.filename().string() + ".tmp" + std::to_string(::getpid()) +
                              "-" + std::to_string(temporaryCounter.fetch_add(1)));
        // O_EXCL makes open fail on an existing name rather than reuse that file; only this
        // failure, EEXIST, is worth another number.
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Makes the rename itself durable; some file systems cannot sync a folder, which is no failure.
void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which open would refuse, so the current folder is
    // named instead.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

std::optional<std::string> Files::ReadAllText(const fs::path& path, std::string* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail(error, "cannot open", path, errno);
        return std::nullopt;
    }
    struct stat info {};
    // Opening a folder read-only succeeds, so it is told apart here.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        Fail(error, "cannot read", path, EISDIR);
        return std::nullopt;
    }
    std::string text;
    // The size only saves reallocations: reading goes on until read returns 0, so a file that
    // reports 0 or has grown is still read to its end.
    if (info.st_size > 0) {
        text.reserve(static_cast<std::size_t>(info.st_size));
    }
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            int code = errno;
            ::close(fd);
            Fail(error, "cannot read", path, code);
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

std::optional<std::vector<std::string>> Files::ReadAllLines(const fs::path& path,
                                                            std::string* error) {
    std::optional<std::string> text = ReadAllText(path, error);
    if (!text) {
        return std::nullopt;
    }
    return SplitLines(*text);
}

// "a\r\nb\n" gives "a" and "b": the pair at 1 and 2 is taken as one end, and after the last end
// start equals the size, so nothing is added. Empty text gives no lines, while "\n\n" gives two
// empty ones.
std::vector<std::string> Files::SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\n' && c != '\r') {
            continue;
        }
        lines.emplace_back(text.substr(start, i - start));
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
        }
        start = i + 1;
    }
    if (start < text.size()) {
        lines.emplace_back(text.substr(start));
    }
    return lines;
}

bool Files::WriteAllText(const fs::path& path, std::string_view text, std::string* error) {
    if (!path.has_filename()) {
        return Fail(error, "cannot write", path, EISDIR);
    }
    fs::path temporary;
    int fd = CreateTemporary(path, temporary);
    if (fd < 0) {
        return Fail(error, "cannot create a temporary file for", path, errno);
    }
    // A replaced file keeps its permissions.
    struct stat old {};
    // Setting the mode on the descriptor also undoes what the umask took away at creation. A new
    // file skips this and keeps the umask's result.
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(fd, old.st_mode & 07777);
    }
    // The data must be on disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    bool written = WriteFully(fd, text) && ::fsync(fd) == 0;
    int code = errno;
    // close can report a late write error; it counts only if nothing failed earlier, so the first
    // cause is the one reported.
    if (::close(fd) != 0 && written) {
        written = false;
        code = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return Fail(error, "cannot write", path, code);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        code = errno;
        ::unlink(temporary.c_str());
        return Fail(error, "cannot replace", path, code);
    }
    SyncFolder(path.parent_path());
    return true;
}

// Writes in place, unlike WriteAllText, so a failure part-way can leave some of the text in the
// file.
bool Files::AppendAllText(const fs::path& path, std::string_view text, std::string* error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) {
        return Fail(error, "cannot open", path, errno);
    }
    bool written = WriteFully(fd, text);
    int code = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        code = errno;
    }
    return written || Fail(error, "cannot append to", path, code);
}

bool Files::FileExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Files::FolderExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Files::Delete(const fs::path& path, std::string* error) {
    std::error_code ec;
    // Looks at a link itself, not its target, so a link to a folder is removed as a link.
    fs::file_status status = fs::symlink_status(path, ec);
    // Tested before ec, which may be set for a missing file too.
    if (status.type() == fs::file_type::not_found) {
        return true;
    }
    if (ec) {
        return Fail(error, "cannot delete", path, ec);
    }
    if (status.type() == fs::file_type::directory) {
        return Fail(error, "cannot delete", path, EISDIR);
    }
    // ENOENT here means the file went away since the check, which is the result wanted.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        return Fail(error, "cannot delete", path, errno);
    }
    return true;
}

bool Files::CreateFolder(const fs::path& path, std::string* error) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) {
        return Fail(error, "cannot create the folder", path, ec);
    }
    if (!fs::is_directory(path, ec)) {
        return Fail(error, "cannot create the folder", path, EEXIST);
    }
    return true;
}

std::optional<std::vector<fs::path>> Files::ListFiles(const fs::path& folder, std::string* error) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        Fail(error, "cannot list", folder, ec);
        return std::nullopt;
    }
    std::vector<fs::path> files;
    // An increment that fails sets ec and makes the iterator equal to the end, so the loop stops
    // and the partial list is dropped below.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError)) {
            files.push_back(it->path());
        }
    }
    if (ec) {
        Fail(error, "cannot list", folder, ec);
        return std::nullopt;
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace engine
