#include "core/FileAssetBundleProvider.h"

#include <filesystem>

#include "core/FileAssetBundleResource.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Tarsel {

void FileAssetBundleProvider::Provide(std::shared_ptr<engine::ProvideHandle> handle) {
    engine::Log::Info("FileAssetBundleProvider: Loading from: " + handle->internalId());
    // Only the file name: a location cannot name a file outside the data folder.
    const std::string fullPath = (engine::Application::persistentDataPath() /
                                  std::filesystem::path(handle->internalId()).filename())
                                     .string();
    engine::Log::Info("FileAssetBundleProvider: fullPath: " + fullPath);
    handle->Complete(std::make_shared<FileAssetBundleResource>(fullPath));
}

}  // namespace Tarsel
