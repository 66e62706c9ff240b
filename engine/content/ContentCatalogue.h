#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {

class AssetBundle;
class AssetBundleProvider;
class Scene;

enum class ContentStatus { None, Succeeded, Failed };

// A scene loaded from the catalogue; its handle is released by unloading it through the catalogue.
struct SceneInstance {
    Scene* scene = nullptr;
    std::shared_ptr<ObjectControl> control;
    bool valid() const { return scene != nullptr && control && control->alive; }
};

// An operation of the catalogue. It completes in a later frame than the call that started it.
template <class T>
class ContentOperation {
public:
    bool isDone() const { return done_; }
    ContentStatus status() const { return status_; }
    float percentComplete() const { return done_ ? 1.0f : progress_; }
    const T& result() const { return result_; }
    const std::string& error() const { return error_; }

    void OnCompleted(std::function<void(ContentOperation&)> listener) {
        if (done_) {
            listener(*this);
        } else {
            listeners_.push_back(std::move(listener));
        }
    }

    // For the catalogue.
    void Finish(ContentStatus status, T result, std::string error = {}) {
        status_ = status;
        result_ = std::move(result);
        error_ = std::move(error);
        done_ = true;
        auto listeners = std::move(listeners_);
        listeners_.clear();
        for (auto& l : listeners) {
            // Listeners are game code run inside the frame: one that throws is logged and the
            // others still hear of the result.
            try {
                l(*this);
            } catch (...) {
                Log::CaughtException("A listener of a content operation failed");
            }
        }
    }
    void SetProgress(float p) { progress_ = p; }

private:
    bool done_ = false;
    float progress_ = 0.0f;
    ContentStatus status_ = ContentStatus::None;
    T result_{};
    std::string error_;
    std::vector<std::function<void(ContentOperation&)>> listeners_;
};

// Content addressed by path that is not part of the build: downloadable scenes and assets.
// Addresses are registered with a builder (scenes) or a factory (assets); loads complete in a
// later frame, and an address nothing is registered under fails.
class ContentCatalogue : public WorldSystem {
public:
    using SceneBuilder = SceneManager::Builder;
    using AssetFactory = std::function<std::any()>;

    static ContentCatalogue& Get();

    void RegisterScene(const std::string& address, SceneBuilder builder);
    void RegisterAsset(const std::string& address, AssetFactory factory);
    void Remove(const std::string& address);
    bool Contains(std::string_view address) const;

    std::shared_ptr<ContentOperation<SceneInstance>> LoadSceneAsync(
        const std::string& address, LoadSceneMode mode = LoadSceneMode::Additive,
        bool activateOnLoad = true, int priority = 100);
    std::shared_ptr<ContentOperation<bool>> UnloadSceneAsync(const SceneInstance& instance);
    std::shared_ptr<ContentOperation<std::any>> LoadAssetAsync(const std::string& address);
    // Loads an asset at once, for what a scene needs while it is built (its sounds). Empty, with
    // the reason in `error`, when nothing is registered at the address or its factory fails.
    std::any LoadAssetNow(const std::string& address, std::string& error);

    // Assets that come in bundles. A provider is registered by name; a bundle asset names its
    // provider, the bundle (the internal id the provider is handed) and how the asset is read
    // out of the loaded bundle. Where a factory is registered at the same address too, it
    // serves when the bundle cannot be had (content shipped with the game as the fallback).
    using BundleReader = std::function<std::any(const AssetBundle& bundle, std::string& error)>;
    struct BundleLocation {
        std::string provider;
        std::string internalId;
        BundleReader read;
    };
    void RegisterProvider(const std::string& name, std::shared_ptr<AssetBundleProvider> provider);
    AssetBundleProvider* FindProvider(std::string_view name) const;
    void RegisterBundleAsset(const std::string& address, BundleLocation location);

    // Content packs fetched on demand. A remote address downloads its `bytes` once, at
    // `downloadBytesPerFrame`; afterwards it is in the local cache. Scenes of the build and
    // registered content are local from the start.
    // An unavailable one (gone from the content server) fails its download.
    void RegisterRemote(const std::string& address, std::uint64_t bytes, bool available = true);
    bool IsCached(std::string_view address) const;
    // Downloads what `address` depends on. A cached address reads complete at once and finishes
    // in the next frame; an address nothing is registered under fails in a later frame. The
    // result is true on success.
    std::shared_ptr<ContentOperation<bool>> DownloadDependenciesAsync(const std::string& address);
    std::uint64_t downloadBytesPerFrame = 4'000'000;

    // Loads in flight and scenes loaded through the catalogue that are still there.
    std::size_t pendingCount() const { return pendingAssets_.size(); }
    std::size_t loadedSceneCount() const;

    void OnFrameStart() override;

private:
    struct PendingAsset {
        std::shared_ptr<ContentOperation<std::any>> op;
        std::string address;
        std::int64_t requestFrame;
    };

    struct Remote {
        std::uint64_t bytes = 0;
        bool available = true;
        bool cached = false;
    };
    struct PendingDownload {
        std::shared_ptr<ContentOperation<bool>> op;
        std::string address;
        std::uint64_t received;
        std::int64_t requestFrame;
    };
    void StepDownloads(std::int64_t frame);

    std::map<std::string, Remote, std::less<>> remote_;
    std::vector<PendingDownload> downloads_;
    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::map<std::string, AssetFactory, std::less<>> assets_;
    std::map<std::string, std::shared_ptr<AssetBundleProvider>, std::less<>> providers_;
    std::map<std::string, BundleLocation, std::less<>> bundleAssets_;
    void LoadFromBundle(PendingAsset pending, const BundleLocation& location);
    void LoadFromFactory(PendingAsset& pending);
    std::vector<PendingAsset> pendingAssets_;
    std::vector<SceneInstance> loaded_;
};

}  // namespace engine
