#pragma once

#include <memory>
#include <string>

#include "engine/content/AssetBundleProvider.h"

namespace Tarsel {

// A bundle file on the device, read and checked when first asked for.
class FileAssetBundleResource : public engine::IAssetBundleResource {
public:
    explicit FileAssetBundleResource(std::string path) : filePath(std::move(path)) {}

    std::string filePath;
    std::shared_ptr<engine::AssetBundle> assetBundle;

    // None, logged, when the file is missing or damaged; a later call reads it again.
    std::shared_ptr<engine::AssetBundle> GetAssetBundle() override;
};

}  // namespace Tarsel
