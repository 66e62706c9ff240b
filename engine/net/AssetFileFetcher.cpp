/*
 * Lists a content server's asset files and downloads them into a local folder, checking size and
 * SHA-256 before a file is stored. List must succeed before Download, because Download looks ids
 * up in the table that List fills from the parsed reply. Both run asynchronously: they hand an
 * HTTP operation to Hold and finish in its callback, which holds only a weak reference to the
 * fetcher. Install connects the two calls to the scripted platform and turns their error texts
 * into SDK errors.
 */
#include "engine/net/AssetFileFetcher.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/content/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/net/HttpOperation.h"
#include "engine/net/HttpSystem.h"
#include "engine/xr/ScriptedPlatformSdk.h"

namespace engine {

namespace {

// Reads a whole file, or returns nullopt when it is missing, is not a regular file, has another
// size or cannot be read in full.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& path,
                                                  std::uint64_t expectedSize) {
    std::error_code ec;
    // The size is compared before the buffer is allocated, so a file of the wrong length costs no
    // read. ec is tested last because file_size reports failure through it.
    if (!std::filesystem::is_regular_file(path, ec) ||
        std::filesystem::file_size(path, ec) != expectedSize || ec) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(expectedSize));
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()))) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

AssetFileFetcher::AssetFileFetcher(std::string root, std::filesystem::path folder)
    : root_(std::move(root)), folder_(std::move(folder)) {
    // Request paths are appended directly to root_, so it must end in a slash; an empty root stays
    // empty.
    if (!root_.empty() && root_.back() != '/') {
        root_ += '/';
    }
}

std::vector<AssetFileFetcher::Listed> AssetFileFetcher::ParseListing(
    const std::string& text, std::vector<std::string>& problems) {
    std::vector<Listed> out;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so ends in the same problem report as a missing list.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    const auto files = json.is_object() ? json.find("files") : json.end();
    if (files == json.end() || !files->is_array()) {
        problems.push_back("the list of asset files does not parse");
        return out;
    }
    for (const nlohmann::json& entry : *files) {
        Listed listed;
        // The null default makes a missing key fail its type test just as a value of the wrong
        // type does. One bad entry is reported and skipped while the others are kept.
        if (!entry.is_object() || !entry.value("id", nlohmann::json()).is_number_unsigned() ||
            !entry.value("file", nlohmann::json()).is_string() ||
            !entry.value("size", nlohmann::json()).is_number_unsigned() ||
            !entry.value("sha256", nlohmann::json()).is_string()) {
            problems.push_back("an asset file's entry is incomplete");
            continue;
        }
        listed.id = entry["id"].get<std::uint64_t>();
        listed.type = entry.value("type", std::string());
        listed.file = entry["file"].get<std::string>();
        listed.size = entry["size"].get<std::uint64_t>();
        listed.sha256 = entry["sha256"].get<std::string>();
        // The name becomes both a path under folder_ and the end of a URL, so it must not contain
        // a slash that could lead elsewhere.
        if (listed.id == 0 || listed.file.find('/') != std::string::npos ||
            !AssetBundle::IsPlainName(listed.file)) {
            problems.push_back("the asset file '" + listed.file + "' has no plain name or id");
            continue;
        }
        // A SHA-256 digest is 32 bytes, hence 64 hex digits. Only the length is checked here;
        // wrong digits show up later as a mismatch.
        if (listed.size > AssetBundle::kMaxBytes || listed.sha256.size() != 64) {
            problems.push_back("the asset file '" + listed.file +
                               "' is too large or has no digest");
            continue;
        }
        out.push_back(std::move(listed));
    }
    return out;
}

// Loads the file into memory to hash it, but only once its size agrees. The digests are compared
// as text, so letter case matters.
bool AssetFileFetcher::Matches(const std::filesystem::path& path, const Listed& listed) {
    auto bytes = ReadFile(path, listed.size);
    return bytes && AssetBundle::Sha256Hex(*bytes) == listed.sha256;
}

void AssetFileFetcher::List(ListDone done) {
    std::weak_ptr<AssetFileFetcher> weak = weak_from_this();
    HttpRequest request = HttpRequest::Get(root_ + "assetfiles");
    // Caps the listing at 1 MiB.
    request.maxResponseBytes = std::size_t{1} << 20;
    Hold(HttpSystem::Client().Send(std::move(request), [weak, done](HttpOperation& reply) {
        auto self = weak.lock();
        // When the fetcher no longer exists, the reply is dropped and done is not called.
        if (!self) {
            return;
        }
        if (!reply.error().empty() || reply.statusCode() != 200) {
            done("the asset files cannot be listed: " +
                     (reply.error().empty() ? "status " + std::to_string(reply.statusCode())
                                            : reply.error()),
                 {});
            return;
        }
        std::vector<std::string> problems;
        std::vector<Listed> listed = ParseListing(reply.text(), problems);
        for (const std::string& problem : problems) {
            Log::Warning("Asset files: " + problem);
        }
        std::vector<xr::AssetFileDetails> files;
        // The table is replaced only after a successful reply, so a failed request leaves the
        // earlier listing usable. If an id appears twice, the later entry wins in the table
        // although both are reported.
        self->listed_.clear();
        for (const Listed& entry : listed) {
            const std::filesystem::path local = self->folder_ / entry.file;
            files.push_back({entry.id, entry.type,
                             Matches(local, entry) ? "installed" : "available", local.string()});
            self->listed_[entry.id] = entry;
        }
        done(std::nullopt, std::move(files));
    }));
}

// Finished operations are removed only when the next one is added, so the latest may stay here
// after it is done.
void AssetFileFetcher::Hold(std::shared_ptr<HttpOperation> operation) {
    std::erase_if(inFlight_, [](const auto& op) { return op->isDone(); });
    inFlight_.push_back(std::move(operation));
}

std::string AssetFileFetcher::Download(std::uint64_t id, Progress progress, Done done) {
    auto it = listed_.find(id);
    if (it == listed_.end()) {
        // done is not called in this case; the empty path is the only sign of failure.
        return {};
    }
    // Copied because a later List may clear the table while this download is still running.
    const Listed listed = it->second;
    const std::filesystem::path target = folder_ / listed.file;
    HttpRequest request = HttpRequest::Get(root_ + "assets/bundles/" + listed.file);
    // Leaves 64 KiB beyond the listed size: a 1000-byte file allows 66536 bytes.
    request.maxResponseBytes = static_cast<std::size_t>(listed.size) + (std::size_t{64} << 10);
    std::weak_ptr<AssetFileFetcher> weak = weak_from_this();
    Hold(HttpSystem::Client().Send(
        std::move(request), [weak, listed, target, progress, done](HttpOperation& reply) {
            if (!weak.lock()) {
                return;
            }
            if (!reply.error().empty() || reply.statusCode() != 200) {
                done("the download of " + listed.file + " failed: " +
                     (reply.error().empty() ? "status " + std::to_string(reply.statusCode())
                                            : reply.error()));
                return;
            }
            const auto bytes = reply.bytes();
            // Checked before the digest so that a short or long reply gets a message with its byte
            // counts.
            if (bytes.size() != listed.size) {
                done(listed.file + " arrived with " + std::to_string(bytes.size()) + " of its " +
                     std::to_string(listed.size) + " bytes");
                return;
            }
            if (AssetBundle::Sha256Hex({bytes.data(), bytes.size()}) != listed.sha256) {
                done(listed.file + " arrived damaged: its digest is not the listed one");
                return;
            }
            std::error_code ec;
            std::filesystem::create_directories(target.parent_path(), ec);
            std::string error;
            if (!AssetBundle::WriteFileAtomically(target, {bytes.data(), bytes.size()}, error)) {
                done(error);
                return;
            }
            if (progress) {
                // Progress is reported just once, as complete, after the file is in place and
                // before done.
                progress(listed.size, listed.size);
            }
            done(std::nullopt);
        }));
    return target.string();
}

void AssetFileFetcher::Install(xr::ScriptedPlatformSdk& sdk,
                               std::shared_ptr<AssetFileFetcher> fetcher) {
    // Both sources share ownership of the fetcher, keeping it alive for as long as the SDK holds
    // them. Listing errors are passed on with code 6, download errors with code 7.
    sdk.assetListSource = [fetcher](xr::ScriptedPlatformSdk::AssetListDone done) {
        fetcher->List(
            [done](std::optional<std::string> error, std::vector<xr::AssetFileDetails> files) {
                done(error ? std::optional<xr::SdkError>(xr::SdkError{6, *error}) : std::nullopt,
                     std::move(files));
            });
    };
    sdk.assetDownloadSource = [fetcher](std::uint64_t id,
                                        xr::ScriptedPlatformSdk::AssetProgress progress,
                                        xr::ScriptedPlatformSdk::AssetDownloadDone done) {
        return fetcher->Download(id, std::move(progress), [done](std::optional<std::string> error) {
            done(error ? std::optional<xr::SdkError>(xr::SdkError{7, *error}) : std::nullopt);
        });
    };
}

}  // namespace engine
