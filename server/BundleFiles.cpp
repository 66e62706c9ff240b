/*
 * Lists a folder's bundle files as JSON, reading each one whole to hash it with OpenSSL. Names are
 * collected and sorted first, so the output does not follow the directory's own order. A folder
 * that cannot be opened gives an empty list, and a file that cannot be sized or read is left out.
 */
#include "server/BundleFiles.h"

#include <openssl/evp.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

#include "server/StaticFiles.h"

namespace golfserver {

namespace {

std::string Sha256Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        // A failed digest gives an empty string, not an exception.
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0x3a becomes "3a".
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0f];
    }
    return hex;
}

}  // namespace

std::uint64_t BundleFiles::IdOf(const std::string& fileName) {
    // FNV-1a over the name alone, so new content under the same name keeps its id.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : fileName) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    // Zero is never handed out as an id.
    return hash == 0 ? 1 : hash;
}

std::string BundleFiles::Listing(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".bundle" &&
            StaticFiles::Resolve(folder, name, 1).has_value()) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    nlohmann::ordered_json files = nlohmann::ordered_json::array();
    for (const std::string& name : names) {
        const std::filesystem::path file = folder / name;
        // Checked before reading, so an oversized file is never loaded.
        if (std::filesystem::file_size(file, ec) > kMaxFileBytes || ec) {
            continue;
        }
        std::optional<std::string> bytes = StaticFiles::Read(file);
        if (!bytes) {
            continue;
        }
        files.push_back({{"id", IdOf(name)},
                         {"type", "bundle"},
                         {"file", name},
                         {"size", bytes->size()},
                         {"sha256", Sha256Hex(*bytes)}});
    }
    return nlohmann::ordered_json{{"files", std::move(files)}}.dump();
}

}  // namespace golfserver
