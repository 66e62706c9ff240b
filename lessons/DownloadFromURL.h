#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {
class AudioClip;
class HttpOperation;
class Texture;
}  // namespace engine

namespace engine::script {
class LuaEnv;
}

namespace Tarsel {

// A downloaded lesson asset; empty when its download failed.
using LessonAsset = std::variant<std::monostate, std::shared_ptr<engine::AudioClip>,
                                 std::shared_ptr<engine::Texture>>;

void BindLessonAsset(engine::script::LuaEnv& env, const std::string& name,
                     const LessonAsset& asset);

// One download of a lesson's resource.
class DownloadFromURL {
public:
    // Lesson resources are small; anything larger is refused unread.
    static constexpr std::size_t kMaxBytes = std::size_t{8} << 20;

    DownloadFromURL(std::string url, std::string assetName)
        : _url(std::move(url)), _assetName(std::move(assetName)) {}
    virtual ~DownloadFromURL() = default;

    const std::string& AssetName() const { return _assetName; }
    const std::string& Url() const { return _url; }
    bool DidFinish() const { return finished_; }
    // The download arrived but is not what the resource list says it is.
    bool Refused() const { return refused_; }

    virtual void StartDownload();
    void SubscribeToComplete(std::function<void()> handler) {
        onCompleted.push_back(std::move(handler));
    }
    virtual void Callback(engine::HttpOperation& reply);
    virtual LessonAsset GetAsset() const = 0;
    void OnCompleted();
    void BindVariable(engine::script::LuaEnv& env) const {
        BindLessonAsset(env, _assetName, GetAsset());
    }

protected:
    // Decodes the bytes; false (with the reason) when they are not an asset of this kind.
    virtual bool Decode(const std::vector<unsigned char>& bytes, std::string& error) = 0;

    std::string _url;
    std::string _assetName;
    std::vector<std::function<void()>> onCompleted;
    bool finished_ = false;
    bool refused_ = false;
};

class DownloadAudioClipFromURL : public DownloadFromURL {
public:
    enum class AudioType { MPEG, AIFF };
    DownloadAudioClipFromURL(std::string url, std::string assetName, AudioType type)
        : DownloadFromURL(std::move(url), std::move(assetName)), _audioType(type) {}
    LessonAsset GetAsset() const override;

protected:
    bool Decode(const std::vector<unsigned char>& bytes, std::string& error) override;

private:
    AudioType _audioType;
    std::shared_ptr<engine::AudioClip> _asset;
};

class DownloadTextureFromURL : public DownloadFromURL {
public:
    using DownloadFromURL::DownloadFromURL;
    LessonAsset GetAsset() const override;

protected:
    bool Decode(const std::vector<unsigned char>& bytes, std::string& error) override;

private:
    std::shared_ptr<engine::Texture> _asset;
};

}  // namespace Tarsel
