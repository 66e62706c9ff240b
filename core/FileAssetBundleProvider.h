#pragma once

#include "engine/content/AssetBundleProvider.h"

namespace Tarsel {

// Bundles that stand as files in the app's data folder, under the file name of the location.
class FileAssetBundleProvider : public engine::AssetBundleProvider {
public:
    void Provide(std::shared_ptr<engine::ProvideHandle> handle) override;
};

}  // namespace Tarsel
