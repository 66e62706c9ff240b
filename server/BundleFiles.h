#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace golfserver {

// The downloadable content the stand-in offers in the headset platform's place: the bundle
// files of `<data folder>/assets/bundles`, listed at "/assetfiles" with an id (stable for a
// file name), type, name, size and SHA-256, so that a client checks what it downloads.
class BundleFiles {
public:
    static constexpr std::uintmax_t kMaxFileBytes = 256ull << 20;
    static std::string Listing(const std::filesystem::path& folder);
    static std::uint64_t IdOf(const std::string& fileName);
};

}  // namespace golfserver
