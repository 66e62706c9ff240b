/*
 * Opens the bundle on the first call and keeps it, so later calls share one object without reading
 * the file again. A failed open leaves assetBundle null, and that is what makes the next call
 * retry.
 */
#include "core/FileAssetBundleResource.h"

#include "engine/content/AssetBundle.h"
#include "engine/core/Log.h"

namespace Tarsel {

std::shared_ptr<engine::AssetBundle> FileAssetBundleResource::GetAssetBundle() {
    if (!assetBundle) {
        std::string error;
        assetBundle = engine::AssetBundle::Open(filePath, error);
        if (!assetBundle) {
            engine::Log::Error("FileAssetBundleResource: Failed to load bundle");
            engine::Log::Error("FileAssetBundleResource: " + filePath + ": " + error);
        } else {
            engine::Log::Info("FileAssetBundleResource: loaded " + filePath + " (" +
                              std::to_string(assetBundle->assets().size()) + " assets)");
        }
    }
    return assetBundle;
}

}  // namespace Tarsel
