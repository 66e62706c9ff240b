/*
 * Packs named assets into one byte sequence and reads it back with checks on the way. The layout
 * is a magic text, a version, the index length, the payload length, the JSON index and then the
 * assets' bytes back to back in index order. The index holds sizes and digests but no offsets, so
 * Read finds an asset by adding up the sizes before it. PackFolder gathers files for Write, Open
 * loads a file for Read, and WriteFileAtomically puts bytes on disk. Failures give an empty or
 * null result, or false, with the reason in error.
 */
#include "engine/content/AssetBundle.h"

#include <openssl/evp.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

namespace engine {

namespace {

// Lowest byte first, whatever the machine's own order: 0x0102 in four bytes is 02 01 00 00.
void PutLE(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

std::uint64_t GetLE(std::span<const std::uint8_t> in, std::size_t at, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        // Widened before the shift, because a byte would be promoted to int, and shifting a 32-bit
        // int by 32 or more is undefined. The caller has to make sure that the bytes exist.
        value |= static_cast<std::uint64_t>(in[at + static_cast<std::size_t>(i)]) << (8 * i);
    }
    return value;
}

std::optional<BundleAssetType> TypeOfName(std::string_view name) {
    // A new type has to be listed here as well, or Read would refuse bundles that Write made with
    // it.
    for (BundleAssetType type :
         {BundleAssetType::Clip, BundleAssetType::Texture, BundleAssetType::Data}) {
        if (name == BundleAssetTypeName(type)) {
            return type;
        }
    }
    return std::nullopt;
}

bool IsSha256Hex(const std::string& text) {
    // Lower case only, as Sha256Hex writes it. An empty text fails too, which matters since
    // Sha256Hex returns one when hashing fails and the two would compare equal.
    return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

const char* BundleAssetTypeName(BundleAssetType type) {
    switch (type) {
        case BundleAssetType::Clip:
            return "clip";
        case BundleAssetType::Texture:
            return "texture";
        case BundleAssetType::Data:
            return "data";
    }
    return "data";
}

// Checks the name part by part between slashes. "ui/click.wav" passes as "ui" and "click.wav";
// "../x" fails on its first part because of the leading dot, and "/x", "a//b" and "a/" fail on an
// empty part. Backslashes, colons and spaces are outside the allowed characters, so a name stays a
// relative path below its folder.
bool AssetBundle::IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes) {
        return false;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = name.find('/', start);
        const std::string_view part = name.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part.front() == '.') {
            return false;
        }
        for (char c : part) {
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                               (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
            if (!plain) {
                return false;
            }
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        start = slash + 1;
    }
}

std::optional<BundleAssetType> AssetBundle::TypeOfExtension(std::string_view extension) {
    std::string ext(extension);
    for (char& c : ext) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    for (const char* clip : {".wav", ".ogg", ".flac"}) {
        if (ext == clip) {
            return BundleAssetType::Clip;
        }
    }
    for (const char* texture : {".png", ".jpg", ".jpeg"}) {
        if (ext == texture) {
            return BundleAssetType::Texture;
        }
    }
    for (const char* data : {".json", ".txt", ".csv", ".bin", ".obj"}) {
        if (ext == data) {
            return BundleAssetType::Data;
        }
    }
    return std::nullopt;
}

std::string AssetBundle::Sha256Hex(std::span<const std::uint8_t> bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0xAF becomes "af", and the 32 digest bytes become 64
        // characters.
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0f];
    }
    return hex;
}

std::vector<std::uint8_t> AssetBundle::Write(const std::vector<BundleAsset>& assets,
                                             std::string& error) {
    if (assets.size() > kMaxAssets) {
        error = "more than " + std::to_string(kMaxAssets) + " assets";
        return {};
    }
    nlohmann::ordered_json index = nlohmann::ordered_json::array();
    std::set<std::string, std::less<>> names;
    std::uint64_t payload = 0;
    for (const BundleAsset& asset : assets) {
        // Checked before the index is dumped: plain names are ASCII, and dump throws on text that
        // is not valid UTF-8.
        if (!IsPlainName(asset.name)) {
            error = "not a plain asset name: '" + asset.name + "'";
            return {};
        }
        if (!names.insert(asset.name).second) {
            error = "two assets named '" + asset.name + "'";
            return {};
        }
        payload += asset.bytes.size();
        index.push_back({{"name", asset.name},
                         {"type", BundleAssetTypeName(asset.type)},
                         {"size", asset.bytes.size()},
                         {"sha256", Sha256Hex(asset.bytes)}});
    }
    const std::string indexText = nlohmann::ordered_json{{"assets", std::move(index)}}.dump();
    // The same limits as in Read, so that no bundle is made that Read would turn away for its
    // size.
    if (indexText.size() > kMaxIndexBytes ||
        kHeaderBytes + indexText.size() + payload > kMaxBytes) {
        error = "the bundle would be larger than the game reads";
        return {};
    }
    // Read takes these fields from fixed offsets: the version at 8, the index length at 12 and the
    // payload length at 16. Moving one means changing both methods.
    std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
    PutLE(out, kVersion, 4);
    PutLE(out, indexText.size(), 4);
    PutLE(out, payload, 8);
    out.insert(out.end(), indexText.begin(), indexText.end());
    for (const BundleAsset& asset : assets) {
        out.insert(out.end(), asset.bytes.begin(), asset.bytes.end());
    }
    return out;
}

std::shared_ptr<AssetBundle> AssetBundle::Read(std::span<const std::uint8_t> bytes,
                                               std::string& error) {
    if (bytes.size() < kHeaderBytes ||
        std::string_view(reinterpret_cast<const char*>(bytes.data()), kMagic.size()) != kMagic) {
        error = "not a bundle";
        return nullptr;
    }
    if (GetLE(bytes, 8, 4) != kVersion) {
        error = "bundle format " + std::to_string(GetLE(bytes, 8, 4)) + " is not known";
        return nullptr;
    }
    const std::uint64_t indexBytes = GetLE(bytes, 12, 4);
    const std::uint64_t payloadBytes = GetLE(bytes, 16, 8);
    // Both lengths are bounded before they are added, since a huge payload length could wrap the
    // sum around to the real size.
    if (indexBytes > kMaxIndexBytes || payloadBytes > kMaxBytes ||
        kHeaderBytes + indexBytes + payloadBytes != bytes.size()) {
        error = "the bundle's length is " + std::to_string(bytes.size()) +
                " bytes, not the length its header gives";
        return nullptr;
    }
    const auto indexStart = bytes.begin() + static_cast<std::ptrdiff_t>(kHeaderBytes);
    // With exceptions off, bad JSON gives a discarded value, which is not an object and so ends in
    // the error below.
    const nlohmann::json index = nlohmann::json::parse(
        indexStart, indexStart + static_cast<std::ptrdiff_t>(indexBytes), nullptr, false);
    const auto list = index.is_object() ? index.find("assets") : index.end();
    if (list == index.end() || !list->is_array() || list->size() > kMaxAssets) {
        error = "the bundle's index does not parse";
        return nullptr;
    }
    auto bundle = std::make_shared<AssetBundle>();
    std::set<std::string, std::less<>> names;
    std::uint64_t at = kHeaderBytes + indexBytes;
    for (const nlohmann::json& entry : *list) {
        // entry.end() stands for a missing field and also for an entry that is not an object, so
        // one test covers both.
        const auto name = entry.is_object() ? entry.find("name") : entry.end();
        const auto type = entry.is_object() ? entry.find("type") : entry.end();
        const auto size = entry.is_object() ? entry.find("size") : entry.end();
        const auto digest = entry.is_object() ? entry.find("sha256") : entry.end();
        if (name == entry.end() || type == entry.end() || size == entry.end() ||
            digest == entry.end() || !name->is_string() || !type->is_string() ||
            !size->is_number_unsigned() || !digest->is_string()) {
            error = "an entry of the bundle's index is incomplete";
            return nullptr;
        }
        const std::string& assetName = name->get_ref<const std::string&>();
        if (!IsPlainName(assetName)) {
            error = "the bundle names an asset outside its folder: '" + assetName + "'";
            return nullptr;
        }
        if (!names.insert(assetName).second) {
            error = "the bundle names '" + assetName + "' twice";
            return nullptr;
        }
        const std::optional<BundleAssetType> assetType =
            TypeOfName(type->get_ref<const std::string&>());
        if (!assetType) {
            error = "the asset '" + assetName + "' is of an unknown type";
            return nullptr;
        }
        const std::uint64_t assetSize = size->get<std::uint64_t>();
        // Compared with what is left rather than as at + assetSize, which could overflow. at never
        // passes bytes.size(), so the subtraction cannot wrap: with 1000 bytes and at 900, a size
        // of 100 fits and 101 does not.
        if (assetSize > bytes.size() - at) {
            error = "the asset '" + assetName + "' runs past the bundle's end";
            return nullptr;
        }
        BundleAsset asset;
        asset.name = assetName;
        asset.type = *assetType;
        asset.bytes.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                           bytes.begin() + static_cast<std::ptrdiff_t>(at + assetSize));
        at += assetSize;
        const std::string& expected = digest->get_ref<const std::string&>();
        if (!IsSha256Hex(expected) || Sha256Hex(asset.bytes) != expected) {
            error = "the asset '" + assetName + "' does not match its digest";
            return nullptr;
        }
        bundle->assets_.push_back(std::move(asset));
    }
    // Sizes that add up to less than the payload leave a tail that belongs to no asset.
    if (at != bytes.size()) {
        error = "the bundle holds bytes its index does not name";
        return nullptr;
    }
    return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::Open(const std::filesystem::path& file,
                                               std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // The size is known before memory is set aside, so an oversized file is refused without being
    // read.
    if (ec || size > kMaxBytes) {
        error = ec ? "cannot read " + file.string() : file.string() + " is too large";
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in ||
        !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        error = "cannot read " + file.string();
        return nullptr;
    }
    return Read(bytes, error);
}

std::vector<std::uint8_t> AssetBundle::PackFolder(const std::filesystem::path& folder,
                                                  std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        error = folder.string() + " is not a folder";
        return {};
    }
    std::vector<BundleAsset> assets;
    std::filesystem::recursive_directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        if (it->is_directory(ec)) {
            continue;
        }
        // Relative with forward slashes, so pack/ui/click.wav in the folder pack is named
        // ui/click.wav.
        const std::string name = it->path().lexically_relative(folder).generic_string();
        if (!it->is_regular_file(ec)) {
            error = name + " is not a plain file";
            return {};
        }
        // One unsuitable file fails the whole pack; it is not left out in silence.
        if (!IsPlainName(name)) {
            error = "'" + name + "' has no plain name";
            return {};
        }
        const std::optional<BundleAssetType> type =
            TypeOfExtension(it->path().extension().string());
        if (!type) {
            error = name + ": a bundle carries clips, textures and data only";
            return {};
        }
        BundleAsset asset;
        asset.name = name;
        asset.type = *type;
        std::ifstream in(it->path(), std::ios::binary);
        asset.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // A stream that could not be opened has its fail bit set without the end-of-file bit.
        if (!in.good() && !in.eof()) {
            error = "cannot read " + name;
            return {};
        }
        assets.push_back(std::move(asset));
    }
    // The loop also ends when the iterator fails, so a folder read only in part is caught here.
    if (ec) {
        error = "cannot read " + folder.string() + ": " + ec.message();
        return {};
    }
    // Directory order is unspecified; sorting makes the same files give the same bundle bytes.
    std::sort(assets.begin(), assets.end(),
              [](const BundleAsset& a, const BundleAsset& b) { return a.name < b.name; });
    return Write(assets, error);
}

bool AssetBundle::WriteFileAtomically(const std::filesystem::path& file,
                                      std::span<const std::uint8_t> bytes, std::string& error) {
    std::filesystem::path part = file;
    // The temporary file sits beside the target, so that the rename stays within one folder and
    // readers meet the old file or the new one, not a half-written one.
    part += ".part";
    std::error_code ec;
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Flushed before the test, or an error in writing the buffered bytes would show only at
        // close, after the check.
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(part, ec);
            error = "cannot write " + part.string();
            return false;
        }
    }
    std::filesystem::rename(part, file, ec);
    if (ec) {
        std::filesystem::remove(part, ec);
        error = "cannot put " + file.string() + " in place";
        return false;
    }
    return true;
}

// Names are unique in a bundle that Read returned, and case counts. The pointer belongs to the
// bundle and is valid only as long as the bundle lives.
const BundleAsset* AssetBundle::Find(std::string_view name) const {
    for (const BundleAsset& asset : assets_) {
        if (asset.name == name) {
            return &asset;
        }
    }
    return nullptr;
}

}  // namespace engine
