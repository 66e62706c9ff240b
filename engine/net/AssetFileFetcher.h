#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/xr/AssetFileService.h"

namespace engine::xr {
class ScriptedPlatformSdk;
}

namespace engine {

class HttpOperation;

// The asset files of a content server, as the scripted headset platform offers them: the list
// at root + "assetfiles" (each file's id, type, name, size and SHA-256), the files under
// root + "assets/bundles/". A file is kept in `folder` only when it has the listed size and
// digest: it is written beside its place and renamed into it, so a cut or damaged download
// never stands where a bundle is looked for. A kept file that still matches is listed as
// installed and not fetched again.
class AssetFileFetcher : public std::enable_shared_from_this<AssetFileFetcher> {
public:
    struct Listed {
        std::uint64_t id = 0;
        std::string type;
        std::string file;
        std::uint64_t size = 0;
        std::string sha256;
    };
    using ListDone = std::function<void(std::optional<std::string> error,
                                        std::vector<xr::AssetFileDetails> files)>;
    using Progress = std::function<void(std::uint64_t transferred, std::uint64_t total)>;
    using Done = std::function<void(std::optional<std::string> error)>;

    AssetFileFetcher(std::string root, std::filesystem::path folder);

    void List(ListDone done);
    // The local path the file will have; empty (and nothing started) for an id not listed.
    std::string Download(std::uint64_t id, Progress progress, Done done);

    // Makes the platform's asset files these.
    static void Install(xr::ScriptedPlatformSdk& sdk, std::shared_ptr<AssetFileFetcher> fetcher);

    // The listing's text as entries; what is malformed is left out with its reason.
    static std::vector<Listed> ParseListing(const std::string& text,
                                            std::vector<std::string>& problems);
    // Whether the file at `path` has the listed size and digest.
    static bool Matches(const std::filesystem::path& path, const Listed& listed);

private:
    std::string root_;
    std::filesystem::path folder_;
    // Keeps `operation` until it is done; finished ones are let go here.
    void Hold(std::shared_ptr<HttpOperation> operation);

    std::map<std::uint64_t, Listed> listed_;
    std::vector<std::shared_ptr<HttpOperation>> inFlight_;
};

}  // namespace engine
