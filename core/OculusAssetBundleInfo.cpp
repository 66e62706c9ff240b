/*
 * Fetches the platform's asset file list and keeps it as a table that the lookups by bundle name
 * or path read. UpdateBundles starts the fetch and queues its callers, and OnList fills the table
 * and answers them. The lookups find nothing until isInitialized is set, so callers go through
 * UpdateBundles first. Table keys and searched names pass through the same lower-casing, which
 * makes a match independent of letter case.
 */
#include "core/OculusAssetBundleInfo.h"

#include <cctype>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/xr/PlatformSdk.h"

namespace Tarsel {

namespace {

engine::WorldLocal<OculusAssetBundleInfo> instanceSlot;

std::string Lower(std::string text) {
    for (char& c : text) {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF, and a plain char can be negative.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string StemOf(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

}  // namespace

OculusAssetBundleInfo& OculusAssetBundleInfo::Instance() {
    return *instanceSlot;
}

std::string OculusAssetBundleInfo::DetailsText(const AssetDetails& details) {
    return "AssetID: " + std::to_string(details.assetId) + " AssetType: " + details.assetType +
           " DownloadStatus: " + details.downloadStatus + " Filepath: " + details.filepath;
}

std::string OculusAssetBundleInfo::TableText() const {
    std::string text = "{";
    for (const auto& [key, details] : bundlesDetails) {
        // The opening brace alone makes the size 1, so only the entries after the first get a
        // separator.
        text += (text.size() > 1 ? ", " : "") + key + ": " + DetailsText(details);
    }
    return text + "}";
}

void OculusAssetBundleInfo::UpdateBundles(std::function<void(bool)> onFinish) {
    if (isInitialized) {
        if (onFinish) {
            onFinish(true);
        }
        return;
    }
    if (engine::Application::isEditor()) {
        bundlesDetails.clear();
        isInitialized = true;
        if (onFinish) {
            onFinish(true);
        }
        return;
    }
    // An empty onFinish is queued too: the queue's length is what shows that a fetch is running,
    // so only the caller that makes it 1 starts one.
    waiting_.push_back(std::move(onFinish));
    if (waiting_.size() > 1) {
        return;
    }
    engine::xr::PlatformSdk* sdk = engine::xr::Sdk();
    if (sdk == nullptr) {
        engine::Log::Error("OculusAssetBundleInfo: Error fetching DLC List: no headset platform");
        // The reason is already logged, so the empty error text keeps OnList from logging a second
        // line.
        OnList(true, {}, {});
        return;
    }
    if (!sdk->IsInitialized()) {
        sdk->AsyncInitialize();
    }
    sdk->AssetFiles().GetList(
        [](const engine::xr::SdkMessage<std::vector<engine::xr::AssetFileDetails>>& message) {
            OculusAssetBundleInfo& info = Instance();
            info.OnList(message.IsError(), message.IsError() ? message.error->message : "",
                        message.data);
        });
}

void OculusAssetBundleInfo::OnList(bool failed, const std::string& error,
                                   const std::vector<AssetDetails>& files) {
    if (failed) {
        if (!error.empty()) {
            engine::Log::Error("OculusAssetBundleInfo: Error fetching DLC List: " + error);
        }
    } else {
        engine::Log::Info("OculusAssetBundleInfo: Got list with " + std::to_string(files.size()) +
                          " items");
        std::map<std::string, AssetDetails, std::less<>> table;
        for (const AssetDetails& item : files) {
            // "packs/Tree.bundle" is stored under "tree"; when two paths give the same key, the
            // later item replaces the earlier.
            table[Lower(StemOf(item.filepath))] = item;
            engine::Log::Info("OculusAssetBundleInfo: Registering:  " + DetailsText(item));
        }
        bundlesDetails = std::move(table);
        // Set only on success; after a failure the next UpdateBundles call fetches again.
        isInitialized = true;
    }
    // The queue is emptied before the callbacks run, so one that calls UpdateBundles again neither
    // disturbs this loop nor finds a fetch that seems to be running.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& done : waiting) {
        if (done) {
            done(!failed);
        }
    }
}

const OculusAssetBundleInfo::AssetDetails* OculusAssetBundleInfo::Find(
    const std::string& name) const {
    auto it = bundlesDetails.find(Lower(name));
    return it == bundlesDetails.end() ? nullptr : &it->second;
}

bool OculusAssetBundleInfo::IsInstalled(const std::string& name) const {
    if (!isInitialized) {
        engine::Log::Error("OculusAssetBundleInfo: Not initialized");
        return false;
    }
    const AssetDetails* details = Find(name);
    return details != nullptr && details->downloadStatus == "installed";
}

std::optional<std::string> OculusAssetBundleInfo::GetAssetPathByBundleName(
    const std::string& name) const {
    if (!isInitialized) {
        engine::Log::Error("OculusAssetBundleInfo: Not initialized");
        engine::Log::Error("OculusAssetBundleInfo: bundlesDetails: " + TableText());
        return std::nullopt;
    }
    const AssetDetails* details = Find(name);
    return details == nullptr ? std::nullopt : std::optional<std::string>(details->filepath);
}

std::optional<OculusAssetBundleInfo::AssetDetails> OculusAssetBundleInfo::GetAssetDetailsByPath(
    const std::string& path) const {
    return GetAssetDetails(BundleNameToOculusName(StemOf(path)));
}

std::optional<OculusAssetBundleInfo::AssetDetails> OculusAssetBundleInfo::GetAssetDetails(
    const std::string& name) const {
    if (!isInitialized) {
        engine::Log::Error("OculusAssetBundleInfo: Not initialized");
        return std::nullopt;
    }
    engine::Log::Error("OculusAssetBundleInfo: name: " + name);
    engine::Log::Error("OculusAssetBundleInfo: bundlesDetails: " + TableText());
    const AssetDetails* details = Find(name);
    return details == nullptr ? std::nullopt : std::optional<AssetDetails>(*details);
}

// Names without "languagepack" in any letter case, or without an underscore, come back unchanged.
// In "languagepack_es_1f3" the underscores are at 12 and 15, so the two characters from position
// 13 are taken: "es". Without a second underscore the whole rest of the name is taken.
std::string OculusAssetBundleInfo::BundleNameToOculusName(const std::string& bundleName) {
    if (Lower(bundleName).find("languagepack") == std::string::npos) {
        return bundleName;
    }
    const auto first = bundleName.find('_');
    if (first == std::string::npos) {
        return bundleName;
    }
    const auto second = bundleName.find('_', first + 1);
    return bundleName.substr(first + 1,
                             second == std::string::npos ? std::string::npos : second - first - 1);
}

}  // namespace Tarsel
