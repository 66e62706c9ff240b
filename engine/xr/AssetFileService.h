#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/xr/SdkMessage.h"

namespace engine::xr {

// One of the app's downloadable asset files as the headset platform lists it. `downloadStatus`
// is the platform's word: "installed", "in-progress" or "available".
struct AssetFileDetails {
    std::uint64_t assetId = 0;
    std::string assetType;
    std::string downloadStatus;
    std::string filepath;
};

struct AssetFileDownloadResult {
    std::uint64_t assetId = 0;
    std::string filepath;
};

// A notice while a file downloads; the last one has `completed` set.
struct AssetFileDownloadUpdate {
    std::uint64_t assetId = 0;
    std::uint64_t bytesTotal = 0;
    std::uint64_t bytesTransferred = 0;
    bool completed = false;
};

// The headset platform's downloadable asset files. Answers arrive on the main thread in a later
// frame than the call.
class AssetFileService {
public:
    virtual ~AssetFileService() = default;
    virtual RequestId GetList(SdkHandler<std::vector<AssetFileDetails>> onDone) = 0;
    // Answered with the file's local path, or an error for an id the platform does not know.
    virtual RequestId DownloadById(std::uint64_t assetId,
                                   SdkHandler<AssetFileDownloadResult> onDone) = 0;
    // Download notices reach the last handler set only.
    virtual void SetDownloadUpdateNotificationCallback(
        SdkHandler<AssetFileDownloadUpdate> handler) = 0;
};

}  // namespace engine::xr
