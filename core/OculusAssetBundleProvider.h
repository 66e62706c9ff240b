#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/OculusAssetBundleInfo.h"
#include "engine/content/AssetBundleProvider.h"

namespace Tarsel {

// Bundles from the headset platform's asset files: an installed one is read where it lies, an
// available one is downloaded first. Every request keeps its own state, so two bundles may be
// asked for at once, and a download notice ends only the request of its own asset.
class OculusAssetBundleProvider : public engine::AssetBundleProvider,
                                  public std::enable_shared_from_this<OculusAssetBundleProvider> {
public:
    struct DownloadStatus {
        std::uint64_t totalBytes = 0;
        std::uint64_t downloadedBytes = 0;
        bool isDone = false;
    };

    void Provide(std::shared_ptr<engine::ProvideHandle> handle) override;

private:
    struct Request {
        std::shared_ptr<engine::ProvideHandle> _providerInterface;
        OculusAssetBundleInfo::AssetDetails _item;
        DownloadStatus downloadStatus;
        // The local path the platform's download answer gave.
        std::string downloadedPath;
    };

    void RequestBundle(const std::shared_ptr<Request>& request);
    void Download(const std::shared_ptr<Request>& request);
    void OnDownloadUpdate(
        const engine::xr::SdkMessage<engine::xr::AssetFileDownloadUpdate>& message);
    static void ProvideLocal(Request& request, const std::string& path);
    void Fail(Request& request, const std::string& message);

    std::vector<std::shared_ptr<Request>> downloads_;
    bool subscribed_ = false;
};

}  // namespace Tarsel
