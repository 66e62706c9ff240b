/*
 * Keeps the installed packs as one JSON text in the preferences, read afresh for each query and
 * written back whole when a pack is added. Downloads run as a routine that feeds the progress bar
 * once per frame, while the outcome reaches the caller through the operation's completion
 * callback. Finishing a download does not mark a pack as installed; that is a separate call.
 */
#include "platform/DLCManager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/content/ContentCatalogue.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "platform/ProgressBar.h"

namespace Tarsel::Platform {

bool DLCManager::AssetIsDownloadable(const std::string& name) const {
    return std::find(downloadableAssets.begin(), downloadableAssets.end(), name) !=
           downloadableAssets.end();
}

DLCData DLCManager::GetDLCData() const {
    const std::string stored = world().prefs().GetString(prefsKey, "");
    DLCData data;
    if (stored.empty()) {
        return data;
    }
    // Parsed into a separate record, so a failure halfway cannot leak partial entries into the
    // result.
    DLCData read;
    if (auto error = engine::FromJsonText(stored, read)) {
        // A damaged preference must not take the course menu down with it.
        engine::Log::Error("DLCManager: the stored " + prefsKey +
                           " cannot be read, none taken as installed: " + *error);
        return data;
    }
    return read;
}

bool DLCManager::IsInstalled(const std::string& bundleName) const {
    const DLCData data = GetDLCData();
    return std::find(data.installedDLCs.begin(), data.installedDLCs.end(), bundleName) !=
           data.installedDLCs.end();
}

void DLCManager::MarkAsInstalled(const std::string& bundleName) {
    DLCData data = GetDLCData();
    // A name already listed is not added twice, and the preference is not rewritten.
    if (std::find(data.installedDLCs.begin(), data.installedDLCs.end(), bundleName) !=
        data.installedDLCs.end()) {
        return;
    }
    data.installedDLCs.push_back(bundleName);
    world().prefs().SetString(prefsKey, engine::ToJsonText(data));
}

void DLCManager::DownloadAsync(const std::string& key, std::function<void(bool)> onFinish) {
    if (progressBar) {
        // Reset before showing, so the bar does not appear with the last download's fill.
        progressBar->OnProgress(0.0f);
        progressBar->gameObject().SetActive(true);
    }
    StartRoutine(Download(key, std::move(onFinish)));
}

// The key and callback are taken by value because they must outlive the call that started the
// routine.
engine::Routine DLCManager::Download(std::string key, std::function<void(bool)> onFinish) {
    std::shared_ptr<engine::ContentOperation<bool>> download =
        engine::ContentCatalogue::Get().DownloadDependenciesAsync(key);
    download->OnCompleted([onFinish](engine::ContentOperation<bool>& done) {
        if (onFinish) {
            onFinish(done.status() == engine::ContentStatus::Succeeded);
        }
    });
    while (true) {
        const float fraction = download->percentComplete();
        // Either sign ends the loop, so an operation that finishes below 100% cannot keep it
        // running.
        if (fraction >= 1.0f || download->isDone()) {
            break;
        }
        if (progressBar) {
            progressBar->OnProgress(fraction);
        }
        // Gives the frame back between polls; without it the loop would block the game.
        co_await engine::NextFrame{};
    }
}

DLCStatus DLCManager::StringToDLCStatus(const std::string& name) {
    if (name == "installed") {
        return DLCStatus::Installed;
    }
    if (name == "in-progress") {
        return DLCStatus::InProgress;
    }
    if (name == "available") {
        return DLCStatus::Available;
    }
    // Matching is exact, so "Installed" also ends here.
    return DLCStatus::Unknown;
}

}  // namespace Tarsel::Platform
