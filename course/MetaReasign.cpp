/*
 * Replaces identifiers in copied asset files by matching metadata files at the same relative path
 * in two folders. Run first loads the files to rewrite, then builds a map from source to
 * destination identifier with ReadGuid, and only then changes text and writes it back. A failure
 * while reading or pairing therefore ends the run with the folders untouched.
 */
#include "course/MetaReasign.h"

#include <algorithm>
#include <sstream>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace Tarsel {

namespace {

namespace fs = std::filesystem;

// Serves both as the length ReadGuid demands and as the window Run compares, so the two have to
// stay equal.
constexpr std::size_t kGuidLength = 32;

// `path` with its links resolved, when it lies inside `root` (also resolved).
bool Inside(const fs::path& root, const fs::path& path) {
    std::error_code ec;
    const fs::path r = fs::weakly_canonical(root, ec);
    if (ec) {
        return false;
    }
    const fs::path p = fs::weakly_canonical(path, ec);
    if (ec) {
        return false;
    }
    // Compares whole path components, not characters: with root /a/b, the path /a/b/c is inside
    // but /a/bc is not.
    const auto [rootEnd, pathAt] = std::mismatch(r.begin(), r.end(), p.begin(), p.end());
    return rootEnd == r.end();
}

// The regular files under `root`, in a stable order, that stay inside it.
std::vector<fs::path> FilesUnder(const fs::path& root) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && Inside(root, it->path())) {
            found.push_back(it->path());
        }
    }
    // Directory iteration has no specified order; sorting makes the choice between two pairs with
    // the same source identifier repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

std::optional<std::string> MetaReasign::ReadGuid(const std::string& text, std::string& error) {
    const std::vector<std::string> lines = engine::Files::SplitLines(text);
    if (lines.size() < 2) {
        error = "Meta file error 1";
        return std::nullopt;
    }
    std::istringstream words(lines[1]);
    std::vector<std::string> parts;
    for (std::string word; words >> word;) {
        parts.push_back(word);
    }
    if (parts.size() != 2) {
        error = "Meta file error 2";
        return std::nullopt;
    }
    if (parts[0] != "guid:") {
        error = "Meta file error 3";
        return std::nullopt;
    }
    // Only the length is checked, so any 32 characters without white space pass.
    if (parts[1].size() != kGuidLength) {
        error = "Meta file error 4";
        return std::nullopt;
    }
    return parts[1];
}

void MetaReasign::Start() {
    Run();
}

bool MetaReasign::Run() {
    if (srcDir.empty() || dstDir.empty() || !engine::Files::FolderExists(srcDir) ||
        !engine::Files::FolderExists(dstDir)) {
        engine::Log::Error("MetaReasign: the source and destination folders must exist");
        return false;
    }
    // 1. The files to rewrite, read whole.
    std::vector<std::pair<fs::path, std::string>> files;
    for (const fs::path& path : FilesUnder(dstDir)) {
        const std::string ext = path.extension().string();
        // The extension must match an entry exactly, with its dot and in the same case.
        if (std::find(types.begin(), types.end(), ext) == types.end()) {
            continue;
        }
        std::string error;
        std::optional<std::string> text = engine::Files::ReadAllText(path, &error);
        if (!text) {
            engine::Log::Error("MetaReasign: " + error);
            return false;
        }
        files.emplace_back(path, std::move(*text));
    }
    // 2. The identifier pairs of the metadata files, source to destination.
    std::unordered_map<std::string, std::string> pairs;
    for (const fs::path& meta : FilesUnder(dstDir)) {
        if (meta.extension() != ".meta") {
            continue;
        }
        // Maps a metadata file to its counterpart: dstDir/x/y.meta is looked up as
        // srcDir/x/y.meta.
        const fs::path source = srcDir / fs::relative(meta, dstDir);
        // Preset because ReadGuid sets the text only when it fails itself; this one stands when
        // either metadata file cannot be read or the source lies outside its folder.
        std::string error = "Meta file error 1";
        std::optional<std::string> sourceText;
        if (Inside(srcDir, source)) {
            sourceText = engine::Files::ReadAllText(source);
        }
        std::optional<std::string> from = sourceText ? ReadGuid(*sourceText, error) : std::nullopt;
        std::optional<std::string> destinationText = engine::Files::ReadAllText(meta);
        std::optional<std::string> to =
            from && destinationText ? ReadGuid(*destinationText, error) : std::nullopt;
        if (!from || !to) {
            engine::Log::Error(error);
            return false;
        }
        // The first pair of a source identifier is the one used, as a pass in order would.
        pairs.emplace(std::move(*from), std::move(*to));
    }
    // 3 and 4. Each file rewritten in one pass over its text, then written back.
    for (auto& [path, text] : files) {
        engine::Log::Info("Updating file: " + path.string());
        std::string out;
        out.reserve(text.size());
        // The window moves one byte at a time, so an identifier is found at any offset. After a
        // match it jumps 32 bytes, which keeps the replacement from being examined again. Both
        // identifiers have 32 characters, so the text keeps its length.
        for (std::size_t i = 0; i < text.size();) {
            if (i + kGuidLength <= text.size()) {
                const auto found = pairs.find(text.substr(i, kGuidLength));
                if (found != pairs.end() && found->first != found->second) {
                    out += found->second;
                    i += kGuidLength;
                    continue;
                }
            }
            out += text[i++];
        }
        std::string error;
        // A file in which nothing was replaced is not written.
        if (out != text && !engine::Files::WriteAllText(path, out, &error)) {
            engine::Log::Error("MetaReasign: " + error);
            return false;
        }
    }
    engine::Log::Info("Operation done");
    return true;
}

}  // namespace Tarsel
