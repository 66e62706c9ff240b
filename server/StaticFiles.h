#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace golfserver {

// Files served from the data folder. A request names a file by plain names only: each part of
// the path is letters, digits, "_", "-" and "." and does not begin with "."; so ".." , absolute
// paths, back-slashes and hidden files never resolve, and the resolved file must lie inside root.
class StaticFiles {
public:
    // The regular file that relative names under root, or nothing. maxParts 1 allows no folders.
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& root,
                                                        std::string_view relative, int maxParts);
    static std::string ContentType(const std::filesystem::path& file);
    static std::optional<std::string> Read(const std::filesystem::path& file);
};

}  // namespace golfserver
