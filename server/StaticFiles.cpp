/*
 * Turns a requested relative name into a file under a root folder, names its content type and
 * reads it. Resolve checks twice: first the spelling of each part, before the file system is
 * touched, then where the path really leads once links are followed. Read takes any path as it is,
 * so a name from a request has to go through Resolve first.
 */
#include "server/StaticFiles.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "server/AsciiText.h"

namespace golfserver {

namespace {

// An empty part is refused too, which rules out "a//b", a leading or trailing slash and an empty
// request.
bool IsPlainName(std::string_view part) {
    if (part.empty() || part.front() == '.' || part.size() > 255) {
        return false;
    }
    for (const char c : part) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Compares part by part and not as text, so "/data/assets2" does not count as inside
// "/data/assets". The root counts as inside itself; Resolve drops it as not a regular file.
bool IsInside(const std::filesystem::path& root, const std::filesystem::path& file) {
    auto r = root.begin();
    auto f = file.begin();
    for (; r != root.end(); ++r, ++f) {
        if (f == file.end() || *r != *f) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<std::filesystem::path> StaticFiles::Resolve(const std::filesystem::path& root,
                                                          std::string_view relative, int maxParts) {
    std::filesystem::path path = root;
    int parts = 0;
    while (true) {
        const std::size_t slash = relative.find('/');
        const std::string_view part = relative.substr(0, slash);
        // With maxParts 1, "a.png" passes, while "img/a.png" fails when its second part raises the
        // count to 2.
        if (!IsPlainName(part) || ++parts > maxParts) {
            return std::nullopt;
        }
        path /= std::string(part);
        if (slash == std::string_view::npos) {
            break;
        }
        relative = relative.substr(slash + 1);
    }
    std::error_code error;
    // The root is made canonical as well; if it were reached through a link, its own files would
    // otherwise seem to lie outside it.
    const auto canonicalRoot = std::filesystem::canonical(root, error);
    if (error) {
        return std::nullopt;
    }
    // A link inside the folder that leads out of it is refused like any other escape.
    const auto canonicalFile = std::filesystem::canonical(path, error);
    // A file that does not exist already fails in canonical, so missing and refused names give the
    // same empty result.
    if (error || !IsInside(canonicalRoot, canonicalFile) ||
        !std::filesystem::is_regular_file(canonicalFile, error)) {
        return std::nullopt;
    }
    return canonicalFile;
}

// Goes by the extension alone, in any case, so "A.PNG" is image/png; an unlisted or absent
// extension is sent as plain bytes.
std::string StaticFiles::ContentType(const std::filesystem::path& file) {
    const std::string extension = AsciiText::Lower(file.extension().string());
    if (extension == ".txt") {
        return "text/plain; charset=utf-8";
    }
    if (extension == ".png") {
        return "image/png";
    }
    if (extension == ".jpg" || extension == ".jpeg") {
        return "image/jpeg";
    }
    if (extension == ".json") {
        return "application/json";
    }
    return "application/octet-stream";
}

std::optional<std::string> StaticFiles::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching the end of the file is normal; only a real read error discards the content, so a
    // partial file is not returned as whole.
    if (in.bad()) {
        return std::nullopt;
    }
    return content;
}

}  // namespace golfserver
