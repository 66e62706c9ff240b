/*
 * Keeps tables of content by address and turns load, unload and download requests into operations
 * that finish in a later frame. Scene loads and unloads go to the World's scene manager, whose
 * completion listeners finish the catalogue's own operation. Asset loads and downloads wait in
 * queues stamped with the frame of the request, and OnFrameStart drains them: downloads step
 * first, then due assets come from a bundle provider or from a factory. A bundle that cannot
 * deliver falls back to the factory at the same address. Finishing an operation runs game
 * listeners that may call back into the catalogue, so due entries leave the queues before any of
 * them is finished.
 */
#include "engine/content/ContentCatalogue.h"

#include <algorithm>
#include <exception>

#include "engine/content/AssetBundle.h"
#include "engine/content/AssetBundleProvider.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// "Assets/Courses/Forest/Scenes/ForestClassic3.scene" is the scene "ForestClassic3".
std::string SceneNameOf(const std::string& address) {
    // The folder is cut off before the dot is looked for, so "v1.2/Forest" gives "Forest" and not
    // "v1". Only the last extension goes: "Forest.v2.scene" gives "Forest.v2".
    const auto slash = address.find_last_of('/');
    std::string name = slash == std::string::npos ? address : address.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}
}  // namespace

ContentCatalogue& ContentCatalogue::Get() {
    return World::Current().GetOrAddSystem<ContentCatalogue>();
}

void ContentCatalogue::RegisterScene(const std::string& address, SceneBuilder builder) {
    scenes_[address] = std::move(builder);
}

void ContentCatalogue::RegisterAsset(const std::string& address, AssetFactory factory) {
    assets_[address] = std::move(factory);
}

void ContentCatalogue::Remove(const std::string& address) {
    scenes_.erase(address);
    assets_.erase(address);
}

bool ContentCatalogue::Contains(std::string_view address) const {
    return scenes_.find(address) != scenes_.end() || assets_.find(address) != assets_.end();
}

std::size_t ContentCatalogue::loadedSceneCount() const {
    // Scenes destroyed by other means stay in loaded_ until the next OnFrameStart, so validity is
    // tested here instead of taking the size.
    return static_cast<std::size_t>(std::count_if(
        loaded_.begin(), loaded_.end(), [](const SceneInstance& i) { return i.valid(); }));
}

std::shared_ptr<ContentOperation<SceneInstance>> ContentCatalogue::LoadSceneAsync(
    const std::string& address, LoadSceneMode mode, bool activateOnLoad, int priority) {
    auto op = std::make_shared<ContentOperation<SceneInstance>>();
    auto it = scenes_.find(address);
    if (it == scenes_.end()) {
        // Fails like a load: in a later frame.
        auto failure = std::make_shared<ContentOperation<std::any>>();
        pendingAssets_.push_back({failure, std::string(), World::Current().time().frameCount});
        failure->OnCompleted([op, address](ContentOperation<std::any>&) {
            op->Finish(ContentStatus::Failed, {}, "no content at address '" + address + "'");
        });
        return op;
    }
    auto load =
        World::Current().scenes().LoadBuilderAsync(SceneNameOf(address), address, it->second, mode);
    load->allowSceneActivation = activateOnLoad;
    load->priority = priority;
    load->OnCompleted([this, op](AsyncOperation& done) {
        Scene* scene = done.scene();
        if (scene == nullptr) {
            op->Finish(ContentStatus::Failed, {}, "the scene could not be built");
            return;
        }
        SceneInstance instance{scene, scene->control()};
        // Recorded before finishing, because a listener of `op` may unload the scene right away
        // and UnloadSceneAsync accepts only scenes found in loaded_.
        loaded_.push_back(instance);
        op->Finish(ContentStatus::Succeeded, instance);
    });
    return op;
}

std::shared_ptr<ContentOperation<bool>> ContentCatalogue::UnloadSceneAsync(
    const SceneInstance& instance) {
    auto op = std::make_shared<ContentOperation<bool>>();
    // Matched by control block and not by scene pointer, since a new scene could be built at the
    // address of a destroyed one.
    auto known = std::find_if(loaded_.begin(), loaded_.end(), [&](const SceneInstance& i) {
        return i.control == instance.control;
    });
    if (!instance.valid() || known == loaded_.end()) {
        auto failure = std::make_shared<ContentOperation<std::any>>();
        pendingAssets_.push_back({failure, std::string(), World::Current().time().frameCount});
        failure->OnCompleted([op](ContentOperation<std::any>&) {
            op->Finish(ContentStatus::Failed, false, "not a scene loaded from the catalogue");
        });
        return op;
    }
    // Forgotten as soon as the unload is requested, so a second request for the same scene fails
    // instead of unloading it twice.
    loaded_.erase(known);
    auto unload = World::Current().scenes().UnloadAsync(*instance.scene);
    unload->OnCompleted([op](AsyncOperation& done) {
        op->Finish(done.failed() ? ContentStatus::Failed : ContentStatus::Succeeded,
                   !done.failed());
    });
    return op;
}

// Nothing is looked up yet. The address is resolved when the request comes due, so content
// registered later in the same frame still serves it.
std::shared_ptr<ContentOperation<std::any>> ContentCatalogue::LoadAssetAsync(
    const std::string& address) {
    auto op = std::make_shared<ContentOperation<std::any>>();
    pendingAssets_.push_back({op, address, World::Current().time().frameCount});
    return op;
}

// Uses factories only. A bundle provider may answer later, while this has to return its result
// within the call.
std::any ContentCatalogue::LoadAssetNow(const std::string& address, std::string& error) {
    auto factory = assets_.find(address);
    if (factory == assets_.end()) {
        error = "no content at address '" + address + "'";
        return {};
    }
    try {
        return factory->second();
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown exception";
    }
    return {};
}

void ContentCatalogue::RegisterRemote(const std::string& address, std::uint64_t bytes,
                                      bool available) {
    // Registering an address again replaces its entry and clears the cached mark, so it has to be
    // downloaded anew.
    remote_[address] = Remote{bytes, available, false};
}

bool ContentCatalogue::IsCached(std::string_view address) const {
    // A remote entry decides alone, even when a builder or factory is registered at the same
    // address: that content counts as local only once its download is through.
    auto remote = remote_.find(address);
    if (remote != remote_.end()) {
        return remote->second.cached;
    }
    return Contains(address) || World::Current().scenes().IsRegistered(std::string(address));
}

std::shared_ptr<ContentOperation<bool>> ContentCatalogue::DownloadDependenciesAsync(
    const std::string& address) {
    auto op = std::make_shared<ContentOperation<bool>>();
    const bool known = remote_.find(address) != remote_.end() || IsCached(address);
    if (known && IsCached(address)) {
        op->SetProgress(1.0f);
    }
    downloads_.push_back({op, address, 0, World::Current().time().frameCount});
    return op;
}

void ContentCatalogue::StepDownloads(std::int64_t frame) {
    std::vector<PendingDownload> due;
    for (auto it = downloads_.begin(); it != downloads_.end();) {
        // With a request made in frame 10, the first step is taken in frame 11.
        if (it->requestFrame >= frame) {
            ++it;
            continue;
        }
        auto remote = remote_.find(it->address);
        if (remote != remote_.end() && remote->second.available && !remote->second.cached) {
            // At 4,000,000 bytes a frame, a pack of 10,000,000 reports 0.4, then 0.8, and the
            // third step is capped at the full size and marks it cached. A pack of 0 bytes is
            // through at its first step, before any division by its size.
            it->received = std::min(remote->second.bytes, it->received + downloadBytesPerFrame);
            if (it->received < remote->second.bytes) {
                it->op->SetProgress(static_cast<float>(static_cast<double>(it->received) /
                                                       static_cast<double>(remote->second.bytes)));
                ++it;
                continue;
            }
            remote->second.cached = true;
        }
        // Also reached by local, unavailable and unknown addresses, and by a second download of a
        // pack that another one has just completed. IsCached below tells success from failure.
        due.push_back(std::move(*it));
        it = downloads_.erase(it);
    }
    for (PendingDownload& d : due) {
        if (IsCached(d.address)) {
            d.op->Finish(ContentStatus::Succeeded, true);
        } else {
            Log::Error("Content: nothing to download at address '" + d.address + "'");
            d.op->Finish(ContentStatus::Failed, false, "no content at address '" + d.address + "'");
        }
    }
}

void ContentCatalogue::RegisterProvider(const std::string& name,
                                        std::shared_ptr<AssetBundleProvider> provider) {
    providers_[name] = std::move(provider);
}

// The pointer is not owning and lasts only while the provider stays registered or is held
// elsewhere. Null means an unknown name or one registered with a null provider.
AssetBundleProvider* ContentCatalogue::FindProvider(std::string_view name) const {
    auto it = providers_.find(name);
    return it == providers_.end() ? nullptr : it->second.get();
}

void ContentCatalogue::RegisterBundleAsset(const std::string& address, BundleLocation location) {
    // The provider's name is resolved at load time, so it may be registered after the assets that
    // use it.
    bundleAssets_[address] = std::move(location);
}

void ContentCatalogue::LoadFromFactory(PendingAsset& p) {
    auto factory = assets_.find(p.address);
    if (factory == assets_.end()) {
        Log::Error("Content: nothing at address '" + p.address + "'");
        p.op->Finish(ContentStatus::Failed, {}, "no content at address '" + p.address + "'");
        return;
    }
    // An exception ends only this operation. If it escaped, the remaining due loads of the frame
    // would never be finished.
    std::any asset;
    try {
        asset = factory->second();
    } catch (const std::exception& e) {
        p.op->Finish(ContentStatus::Failed, {}, e.what());
        return;
    } catch (...) {
        p.op->Finish(ContentStatus::Failed, {}, "unknown exception");
        return;
    }
    p.op->Finish(ContentStatus::Succeeded, std::move(asset));
}

void ContentCatalogue::LoadFromBundle(PendingAsset pending, const BundleLocation& location) {
    auto provider = providers_.find(location.provider);
    // What the bundle could not give: the shipped content when there is some, else the error.
    auto fallBack = [this](PendingAsset& p, const std::string& error) {
        if (assets_.count(p.address) != 0) {
            Log::Warning("Content: '" + p.address + "' from the game's own content (" + error +
                         ")");
            LoadFromFactory(p);
            return;
        }
        p.op->Finish(ContentStatus::Failed, {}, error);
    };
    if (provider == providers_.end() || !provider->second) {
        fallBack(pending, "no bundle provider '" + location.provider + "'");
        return;
    }
    // The provider may end the handle inside Provide or many frames later, so the callback holds
    // its own copies of the pending load and the reader rather than references to the caller's.
    auto handle = std::make_shared<ProvideHandle>(
        location.internalId,
        [pending, read = location.read, fallBack](std::shared_ptr<IAssetBundleResource> resource,
                                                  const std::string& error) mutable {
            if (!resource) {
                fallBack(pending, error);
                return;
            }
            std::shared_ptr<AssetBundle> bundle = resource->GetAssetBundle();
            if (!bundle) {
                fallBack(pending, "the bundle could not be loaded");
                return;
            }
            std::string problem;
            std::any asset;
            try {
                // A missing reader, an empty result and a std::exception all end up as an asset
                // without a value, which takes the fallback below. The reader's own message is
                // kept when it gave one.
                asset = read ? read(*bundle, problem) : std::any();
            } catch (const std::exception& e) {
                problem = e.what();
            }
            if (!asset.has_value()) {
                fallBack(pending, problem.empty() ? "the bundle lacks the asset" : problem);
                return;
            }
            pending.op->Finish(ContentStatus::Succeeded, std::move(asset));
        });
    try {
        provider->second->Provide(handle);
    } catch (...) {
        Log::CaughtException("Content: a bundle provider failed");
        // Has no effect if the provider had already ended the handle before throwing, as only the
        // first ending counts.
        handle->Fail("the bundle provider failed");
    }
}

void ContentCatalogue::OnFrameStart() {
    const std::int64_t frame = World::Current().time().frameCount;
    StepDownloads(frame);
    std::vector<PendingAsset> due;
    for (auto it = pendingAssets_.begin(); it != pendingAssets_.end();) {
        // A load requested in the current frame, for instance by a listener of a download finished
        // just above, stays queued until a later one.
        if (it->requestFrame < frame) {
            due.push_back(std::move(*it));
            it = pendingAssets_.erase(it);
        } else {
            ++it;
        }
    }
    for (PendingAsset& p : due) {
        if (p.address.empty()) {
            p.op->Finish(ContentStatus::Failed, {});
            continue;
        }
        // A bundle location wins over a factory at the same address, which then serves only as the
        // fallback.
        if (auto bundled = bundleAssets_.find(p.address); bundled != bundleAssets_.end()) {
            LoadFromBundle(std::move(p), bundled->second);
            continue;
        }
        LoadFromFactory(p);
    }
    // Drops scenes that were destroyed without going through UnloadSceneAsync.
    std::erase_if(loaded_, [](const SceneInstance& i) { return !i.valid(); });
}

}  // namespace engine
