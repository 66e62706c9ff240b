#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whole-file reads and writes. Nothing here throws: a failure returns false or an empty optional
// and, when `error` is given, a text saying what went wrong (path included).
class Files {
public:
    // The file's bytes as they are.
    static std::optional<std::string> ReadAllText(const std::filesystem::path& path,
                                                  std::string* error = nullptr);
    // The file's lines without their ends; LF, CRLF and CR all end a line, and a final line end
    // does not start another line.
    static std::optional<std::vector<std::string>> ReadAllLines(const std::filesystem::path& path,
                                                                std::string* error = nullptr);
    static std::vector<std::string> SplitLines(std::string_view text);

    // Replaces the file with `text` (UTF-8, no byte order mark) all at once: the text goes to a
    // temporary file in the same folder, reaches the disk, and is renamed over the target. If
    // anything fails, the old file is left as it was.
    static bool WriteAllText(const std::filesystem::path& path, std::string_view text,
                             std::string* error = nullptr);
    // Adds `text` to the end of the file, creating it if needed.
    static bool AppendAllText(const std::filesystem::path& path, std::string_view text,
                              std::string* error = nullptr);

    static bool FileExists(const std::filesystem::path& path);
    static bool FolderExists(const std::filesystem::path& path);
    // Deletes a file; a file that is not there counts as deleted. Refuses folders.
    static bool Delete(const std::filesystem::path& path, std::string* error = nullptr);
    // Creates the folder and any missing parents; an existing folder is fine.
    static bool CreateFolder(const std::filesystem::path& path, std::string* error = nullptr);
    // The regular files directly in `folder`, sorted by name.
    static std::optional<std::vector<std::filesystem::path>> ListFiles(
        const std::filesystem::path& folder, std::string* error = nullptr);
};

}  // namespace engine
