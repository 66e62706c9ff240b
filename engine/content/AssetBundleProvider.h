#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class AssetBundle;

// A bundle as a provider hands it to the catalogue: read (and checked) when first asked.
class IAssetBundleResource {
public:
    virtual ~IAssetBundleResource() = default;
    // None when the bundle cannot be read; a later call tries again.
    virtual std::shared_ptr<AssetBundle> GetAssetBundle() = 0;
};

// One request of the catalogue to a provider: which bundle (the location's internal id), and
// how it ended. The first ending counts; a handle no one ends leaves its load waiting.
class ProvideHandle {
public:
    using Done = std::function<void(std::shared_ptr<IAssetBundleResource>, const std::string&)>;

    ProvideHandle(std::string internalId, Done done)
        : internalId_(std::move(internalId)), done_(std::move(done)) {}

    const std::string& internalId() const { return internalId_; }
    bool isDone() const { return done_ == nullptr; }
    // The provider's progress as a fraction, asked while the load runs.
    void SetProgressCallback(std::function<float()> progress) { progress_ = std::move(progress); }
    float progress() const { return progress_ ? progress_() : 0.0f; }

    void Complete(std::shared_ptr<IAssetBundleResource> resource) {
        Finish(std::move(resource), {});
    }
    void Fail(const std::string& error) { Finish(nullptr, error.empty() ? "failed" : error); }

private:
    void Finish(std::shared_ptr<IAssetBundleResource> resource, const std::string& error) {
        if (!done_) {
            return;
        }
        Done done = std::move(done_);
        done_ = nullptr;
        progress_ = nullptr;
        done(std::move(resource), error);
    }

    std::string internalId_;
    Done done_;
    std::function<float()> progress_;
};

// Obtains bundles for the catalogue: a local file, a download first, ...
class AssetBundleProvider {
public:
    virtual ~AssetBundleProvider() = default;
    virtual void Provide(std::shared_ptr<ProvideHandle> handle) = 0;
};

}  // namespace engine
