#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/xr/AssetFileService.h"

namespace Tarsel {

// The headset platform's list of the app's downloadable asset files, fetched once per run.
class OculusAssetBundleInfo {
public:
    using AssetDetails = engine::xr::AssetFileDetails;

    // Key: the lower-cased file name without extension of the entry's path.
    std::map<std::string, AssetDetails, std::less<>> bundlesDetails;
    bool isInitialized = false;

    // The current world's list.
    static OculusAssetBundleInfo& Instance();

    // onFinish(true) once the list is there (at once when it already is; an empty one in the
    // editor), onFinish(false) when the platform cannot give it. Calls made while the list is
    // being fetched are all answered by that fetch.
    void UpdateBundles(std::function<void(bool)> onFinish);
    bool IsInstalled(const std::string& name) const;
    std::optional<std::string> GetAssetPathByBundleName(const std::string& name) const;
    std::optional<AssetDetails> GetAssetDetailsByPath(const std::string& path) const;
    std::optional<AssetDetails> GetAssetDetails(const std::string& name) const;
    // A language pack's bundle ("LanguagePack_es") is listed under the name after its first "_".
    static std::string BundleNameToOculusName(const std::string& bundleName);

    std::string TableText() const;
    static std::string DetailsText(const AssetDetails& details);

private:
    void OnList(bool failed, const std::string& error, const std::vector<AssetDetails>& files);
    // Looks the name up as the keys are written (lower case).
    const AssetDetails* Find(const std::string& name) const;

    std::vector<std::function<void(bool)>> waiting_;
};

}  // namespace Tarsel
