/*
 * Answers bundle requests from the platform's asset files. Provide makes sure the asset list is
 * loaded, RequestBundle chooses by the file's status whether to load, download or fail, and
 * Download starts the transfer. Progress and completion arrive through one shared notification
 * callback, where OnDownloadUpdate finds the request by asset id in downloads_. A listed request
 * is taken out of downloads_ before it is completed or failed.
 */
#include "core/OculusAssetBundleProvider.h"

#include <algorithm>

#include "core/FileAssetBundleResource.h"
#include "engine/core/Log.h"
#include "engine/xr/PlatformSdk.h"

namespace Tarsel {

void OculusAssetBundleProvider::Provide(std::shared_ptr<engine::ProvideHandle> handle) {
    auto request = std::make_shared<Request>();
    request->_providerInterface = std::move(handle);
    OculusAssetBundleInfo& info = OculusAssetBundleInfo::Instance();
    if (info.isInitialized) {
        RequestBundle(request);
        return;
    }
    // The list may arrive after the provider is gone; the weak pointer then drops the answer
    // instead of keeping the provider alive until it comes.
    std::weak_ptr<OculusAssetBundleProvider> weak = weak_from_this();
    info.UpdateBundles([weak, request](bool ok) {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        if (ok) {
            self->RequestBundle(request);
        } else {
            self->Fail(*request, "Can't update bundles info.");
        }
    });
}

// Runs only once the asset list is there, as the lookup by path finds nothing before that. Only
// the status "available" leads to a download; "in-progress" and unknown ones fail the request at
// once.
void OculusAssetBundleProvider::RequestBundle(const std::shared_ptr<Request>& request) {
    engine::Log::Info("OculusAssetBundleProvider: Requesting bundle");
    const std::string& path = request->_providerInterface->internalId();
    OculusAssetBundleInfo& info = OculusAssetBundleInfo::Instance();
    engine::Log::Info("OculusAssetBundleProvider: info " + info.TableText());
    const auto item = info.GetAssetDetailsByPath(path);
    engine::Log::Info("OculusAssetBundleProvider: path " + path);
    engine::Log::Info("OculusAssetBundleProvider: _item " +
                      (item ? OculusAssetBundleInfo::DetailsText(*item) : std::string("null")));
    if (!item) {
        Fail(*request, "Can't get bundle details.");
        return;
    }
    request->_item = *item;
    const std::string& status = item->downloadStatus;
    if (status == "installed") {
        engine::Log::Info("OculusAssetBundleProvider: Requested bundle is already installed");
        ProvideLocal(*request, item->filepath);
    } else if (status == "in-progress") {
        Fail(*request, "Requested bundle is already downloading.");
    } else if (status != "available") {
        Fail(*request, "Unknown bundle state.");
    } else {
        engine::Log::Info("OculusAssetBundleProvider: Requested bundle is available to download");
        Download(request);
    }
}

void OculusAssetBundleProvider::Download(const std::shared_ptr<Request>& request) {
    engine::xr::PlatformSdk* sdk = engine::xr::Sdk();
    if (sdk == nullptr) {
        Fail(*request, "Error downloading assetID: " + std::to_string(request->_item.assetId) +
                           " no headset platform");
        return;
    }
    // The request owns the handle, so a progress callback holding the request strongly could keep
    // both alive in a cycle.
    std::weak_ptr<Request> weakRequest = request;
    request->_providerInterface->SetProgressCallback([weakRequest] {
        auto r = weakRequest.lock();
        // Until the first notice totalBytes is 0; the check avoids dividing by it and reports no
        // progress.
        if (!r || r->downloadStatus.totalBytes == 0) {
            return 0.0f;
        }
        // Both counts are integers, so they are converted before dividing: 25 of 100 bytes gives
        // 0.25, where integer division would give 0.
        return static_cast<float>(static_cast<double>(r->downloadStatus.downloadedBytes) /
                                  static_cast<double>(r->downloadStatus.totalBytes));
    });
    engine::Log::Info("OculusAssetBundleProvider: Downlading bundle");
    std::weak_ptr<OculusAssetBundleProvider> weak = weak_from_this();
    // One callback serves every download of this provider, so it is registered with the first one
    // only.
    if (!subscribed_) {
        subscribed_ = true;
        sdk->AssetFiles().SetDownloadUpdateNotificationCallback(
            [weak](const engine::xr::SdkMessage<engine::xr::AssetFileDownloadUpdate>& message) {
                if (auto self = weak.lock()) {
                    self->OnDownloadUpdate(message);
                }
            });
    }
    // Listed before the download is started, so a notice that comes early still finds its request.
    downloads_.push_back(request);
    const std::uint64_t id = request->_item.assetId;
    sdk->AssetFiles().DownloadById(
        id, [weak, request,
             id](const engine::xr::SdkMessage<engine::xr::AssetFileDownloadResult>& message) {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            if (message.IsError()) {
                std::erase(self->downloads_, request);
                self->Fail(*request, "Error downloading assetID: " + std::to_string(id) + " " +
                                         message.error->message);
                return;
            }
            // This answer only records the file's path; the bundle is provided when a completed
            // notice arrives.
            request->downloadedPath = message.data.filepath;
            engine::Log::Info("Download intiated at: " + message.data.filepath);
        });
}

void OculusAssetBundleProvider::OnDownloadUpdate(
    const engine::xr::SdkMessage<engine::xr::AssetFileDownloadUpdate>& message) {
    const engine::xr::AssetFileDownloadUpdate& update = message.data;
    auto it = std::find_if(downloads_.begin(), downloads_.end(),
                           [&](const auto& r) { return r->_item.assetId == update.assetId; });
    // Notices for assets this provider is not waiting for, including those of requests already
    // ended, are ignored.
    if (it == downloads_.end()) {
        return;
    }
    // A copy of the pointer, since erasing the entry below invalidates the iterator and may drop
    // the last other owner.
    std::shared_ptr<Request> request = *it;
    if (message.IsError()) {
        // A failed download ends its request; waiting for a completion that never comes would
        // leave the load hanging.
        if (update.completed) {
            downloads_.erase(it);
            Fail(*request, "Error downloading assetID: " + std::to_string(update.assetId) + " " +
                               message.error->message);
        }
        // An error without the completed flag leaves the request listed for later notices.
        return;
    }
    request->downloadStatus = {update.bytesTotal, update.bytesTransferred, update.completed};
    engine::Log::Info(
        "OculusAssetBundleProvider: Download status: " + std::to_string(update.assetId) + " : " +
        std::to_string(update.bytesTransferred) + " / " + std::to_string(update.bytesTotal));
    if (update.completed) {
        downloads_.erase(it);
        engine::Log::Info("OculusAssetBundleProvider: Download completed");
        // The downloaded path is still empty if the completed notice came before the download's
        // answer; the path from the asset list is used then.
        ProvideLocal(*request, request->downloadedPath.empty() ? request->_item.filepath
                                                               : request->downloadedPath);
    }
}

void OculusAssetBundleProvider::ProvideLocal(Request& request, const std::string& path) {
    engine::Log::Info("OculusAssetBundleProvider: Loading from: " + path);
    request._providerInterface->Complete(std::make_shared<FileAssetBundleResource>(path));
}

void OculusAssetBundleProvider::Fail(Request& request, const std::string& message) {
    engine::Log::Error("OculusAssetBundleProvider: " + message);
    request._providerInterface->Fail(message);
}

}  // namespace Tarsel
