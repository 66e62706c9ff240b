#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lessons/DownloadFromURL.h"
#include "lessons/LearningRecords.h"

namespace engine::script {
class LuaEnv;
}

namespace Tarsel {

// The lesson resources: the service's resource list, the current batch of downloads and every
// asset downloaded so far, by reference name (kept for the rest of the run).
class DownloadFromServer {
public:
    // Asks the services for the resource list.
    DownloadFromServer();

    void RequestResources();
    void ResourcesReceived();
    bool HasResourceList() const { return _resourceInfoList.has_value(); }
    // The list request failed: asked again at the next lesson choice.
    bool ResourceListFailed() const { return listFailed_; }
    // Queues the downloads of the arguments that the list offers and that are not downloaded
    // yet; gives their number.
    int SearchArgumentsAndPutThemOnList(const std::vector<std::string>& arguments);
    void StartDownloads();
    bool DownloadsRunning() const { return running_; }
    void BindEverything(engine::script::LuaEnv& env) const;
    void ResetDictionary() { _downloadedDictionary.clear(); }
    bool Has(const std::string& reference) const {
        return _downloadedDictionary.count(reference) != 0;
    }
    const std::map<std::string, LessonAsset>& Downloaded() const { return _downloadedDictionary; }

    // Run once each, then cleared.
    std::vector<std::function<void()>> OnDownloadsDone;
    std::vector<std::function<void()>> OnResourcesReceived;
    // Run instead of OnDownloadsDone when a resource was refused.
    std::vector<std::function<void()>> OnDownloadsRefused;

    // Used by tests of the download rules.
    void SetResourceList(ResourceList list);

private:
    void CheckAllCompleted();
    void AddDownload(const ResourceInfo& row);

    std::optional<ResourceList> _resourceInfoList;
    std::vector<std::unique_ptr<DownloadFromURL>> _list;
    std::size_t _downloadsDone = 0;
    std::map<std::string, LessonAsset> _downloadedDictionary;
    bool listFailed_ = false;
    bool running_ = false;
};

}  // namespace Tarsel
