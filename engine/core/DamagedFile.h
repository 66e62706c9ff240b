#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace engine {

// Moves a damaged SQLite file out of the way so that a new one can take its name, and keeps it
// for whoever wants to look at it: the first becomes "NAME.damaged", later ones
// "NAME.damaged.2", "NAME.damaged.3"... so no earlier damage is overwritten. Its write-ahead log
// and journal, which SQLite would otherwise replay into the new file, move with it; the shared
// memory file is removed. Returns the path the file now has, or an empty path with `ec` set.
inline std::filesystem::path KeepDamagedFile(const std::filesystem::path& file,
                                             std::error_code& ec) {
    namespace fs = std::filesystem;
    const auto named = [&file](int number, const char* suffix) {
        fs::path path = file;
        path += suffix;
        path += ".damaged";
        if (number > 1) {
            path += "." + std::to_string(number);
        }
        return path;
    };
    int number = 1;
    std::error_code probe;
    while (fs::exists(named(number, ""), probe) || fs::exists(named(number, "-wal"), probe) ||
           fs::exists(named(number, "-journal"), probe)) {
        ++number;
    }
    const fs::path kept = named(number, "");
    fs::rename(file, kept, ec);
    if (ec) {
        return {};
    }
    for (const char* suffix : {"-wal", "-journal"}) {
        fs::path side = file;
        side += suffix;
        if (fs::exists(side, probe)) {
            fs::rename(side, named(number, suffix), probe);
        }
    }
    fs::path shm = file;
    shm += "-shm";
    fs::remove(shm, probe);
    return kept;
}

}  // namespace engine
