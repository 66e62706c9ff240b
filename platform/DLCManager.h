#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/net/Record.h"

namespace Tarsel {
class ProgressBar;
}

namespace Tarsel::Platform {

// The installed content packs as stored under "InstalledDLCs".
struct DLCData {
    std::vector<std::string> installedDLCs;
};
ENGINE_RECORD(DLCData, installedDLCs);

// The platform's words for the state of a content file.
enum class DLCStatus { Unknown = 0, Installed = 1, InProgress = 2, Available = 3 };

// Courses that are not part of the installed app: which named assets are downloadable, the
// download of a catalogue key's dependencies while a progress bar fills, and the list of
// installed packs in the preference store.
class DLCManager : public SingletonComponent<DLCManager> {
public:
    std::vector<std::string> downloadableAssets;
    engine::Ref<ProgressBar> progressBar;
    std::string prefsKey = "InstalledDLCs";

    // Exact and case-sensitive.
    bool AssetIsDownloadable(const std::string& name) const;
    // A stored value that is not a whole, valid record is logged and read as none installed.
    DLCData GetDLCData() const;
    bool IsInstalled(const std::string& bundleName) const;
    void MarkAsInstalled(const std::string& bundleName);
    // Shows the bar at 0 and downloads `key`'s dependencies; `onFinish(true)` on success. The
    // bar stays shown: the caller decides what follows.
    void DownloadAsync(const std::string& key, std::function<void(bool)> onFinish);

    static DLCStatus StringToDLCStatus(const std::string& name);

private:
    engine::Routine Download(std::string key, std::function<void(bool)> onFinish);
};

}  // namespace Tarsel::Platform
