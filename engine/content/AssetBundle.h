#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What an asset of a bundle holds. Bundles carry data only: nothing in one is ever run.
enum class BundleAssetType { Clip, Texture, Data };

const char* BundleAssetTypeName(BundleAssetType type);

struct BundleAsset {
    // A relative name of plain parts ("Narrator/X-You_Hit-1.wav"; see IsPlainName).
    std::string name;
    BundleAssetType type = BundleAssetType::Data;
    std::vector<std::uint8_t> bytes;
};

// The game's own bundle file: a header ("GOLFBNDL", format version, index and payload lengths,
// little-endian), a JSON index naming each asset with its type, size and SHA-256, then the
// assets' bytes in index order. A bundle is used only whole and checked: a file of another
// length than its header says, an index that does not parse or does not add up, an asset whose
// digest differs, a name that could leave the bundle's folder or an unknown type refuses it.
class AssetBundle {
public:
    static constexpr std::string_view kMagic = "GOLFBNDL";
    static constexpr std::uint32_t kVersion = 1;
    static constexpr std::size_t kHeaderBytes = 24;
    static constexpr std::uint64_t kMaxBytes = 256ull << 20;
    static constexpr std::size_t kMaxIndexBytes = 4u << 20;
    static constexpr std::size_t kMaxAssets = 20000;
    static constexpr std::size_t kMaxNameBytes = 200;

    // The bundle's bytes; empty, with the reason in `error`, for assets it cannot hold.
    static std::vector<std::uint8_t> Write(const std::vector<BundleAsset>& assets,
                                           std::string& error);
    static std::shared_ptr<AssetBundle> Read(std::span<const std::uint8_t> bytes,
                                             std::string& error);
    static std::shared_ptr<AssetBundle> Open(const std::filesystem::path& file, std::string& error);
    // The bundle of every file below `folder`, named by its path relative to it with "/"
    // ("Narrator/X-You_Hit-1.wav"), in name order. Empty, with the reason in `error`, when a
    // file is of a type a bundle does not carry (scripts and programs among them), has no plain
    // name, or the folder cannot be read.
    static std::vector<std::uint8_t> PackFolder(const std::filesystem::path& folder,
                                                std::string& error);
    // Writes `bytes` beside `file` and renames it into place, so no half-written bundle stands.
    static bool WriteFileAtomically(const std::filesystem::path& file,
                                    std::span<const std::uint8_t> bytes, std::string& error);

    // Parts of letters, digits, "_", "-" and "." joined by "/", none empty, none beginning with
    // ".": no absolute path, no "..", no back-slash, so a name always stays inside a folder.
    static bool IsPlainName(std::string_view name);
    // The type a file of the given extension (".wav") is stored as; none for what could be run
    // (scripts, programs, libraries) or is not known.
    static std::optional<BundleAssetType> TypeOfExtension(std::string_view extension);
    static std::string Sha256Hex(std::span<const std::uint8_t> bytes);

    const std::vector<BundleAsset>& assets() const { return assets_; }
    const BundleAsset* Find(std::string_view name) const;

private:
    std::vector<BundleAsset> assets_;
};

}  // namespace engine
