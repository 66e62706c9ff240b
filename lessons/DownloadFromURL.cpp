/*
 * Fetches one lesson sound or image over HTTP, checks that the bytes are of the expected kind, and
 * hands the result to lesson scripts as a Lua global. StartDownload sends the request, Callback
 * judges the reply and passes the bytes to the subclass's Decode, and OnCompleted then tells the
 * subscribers. Completion is reported on failure too, so a subscriber learns the outcome from
 * GetAsset and Refused. Subscribe before starting, since without a Services instance the download
 * completes inside StartDownload.
 */
#include "lessons/DownloadFromURL.h"

#include "core/Services.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/net/HttpOperation.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "lessons/LessonScriptTypes.h"

namespace Tarsel {

namespace {

// The stand-in services name their files relative to the service root.
std::string Absolute(const std::string& url) {
    // No slash is inserted: the root and a relative name are joined as they stand.
    if (url.find("://") != std::string::npos) {
        return url;
    }
    return Services::GetRoot(false) + url;
}

bool StartsWith(const std::vector<unsigned char>& bytes, std::string_view magic,
                std::size_t at = 0) {
    // The length is checked before any byte is read: a magic of 4 at offset 8 needs at least 12
    // bytes.
    if (bytes.size() < at + magic.size()) {
        return false;
    }
    for (std::size_t i = 0; i < magic.size(); ++i) {
        if (bytes[at + i] != static_cast<unsigned char>(magic[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

void BindLessonAsset(engine::script::LuaEnv& env, const std::string& name,
                     const LessonAsset& asset) {
    if (const auto* clip = std::get_if<std::shared_ptr<engine::AudioClip>>(&asset)) {
        LessonTypes::BindClip(env, name, *clip);
    } else if (const auto* texture = std::get_if<std::shared_ptr<engine::Texture>>(&asset)) {
        LessonTypes::BindTexture(env, name, *texture);
    } else {
        // A failed download sets its name to nil, so a script can test for it.
        env.SetNil(name);
    }
}

void DownloadFromURL::StartDownload() {
    Services* services = Services::instance();
    if (services == nullptr) {
        engine::Log::Error("No Services to download " + _url);
        finished_ = true;
        OnCompleted();
        return;
    }
    // The reply handler keeps a bare this, so the object must stay alive until the reply has come.
    services->DownloadURL(engine::HttpRequest::Get(Absolute(_url)),
                          [this](engine::HttpOperation& reply) { Callback(reply); });
}

void DownloadFromURL::Callback(engine::HttpOperation& reply) {
    finished_ = true;
    // A reply error leaves refused_ false; that flag is for data that arrived but was too large or
    // failed to decode.
    if (!reply.error().empty()) {
        engine::Log::Error(reply.error());
    } else if (reply.bytes().size() > kMaxBytes) {
        refused_ = true;
        engine::Log::Error("Lesson resource [" + _assetName + "] is larger than " +
                           std::to_string(kMaxBytes) + " bytes");
    } else {
        std::vector<unsigned char> bytes(reply.bytes().begin(), reply.bytes().end());
        std::string error;
        if (!Decode(bytes, error)) {
            refused_ = true;
            engine::Log::Error("Lesson resource [" + _assetName + "] refused: " + error);
        }
    }
    OnCompleted();
}

void DownloadFromURL::OnCompleted() {
    // Taking the list out first makes each handler run once, and lets a handler subscribe again
    // without disturbing this loop.
    auto handlers = std::move(onCompleted);
    onCompleted.clear();
    for (auto& handler : handlers) {
        handler();
    }
}

LessonAsset DownloadAudioClipFromURL::GetAsset() const {
    // A null clip becomes the empty alternative, which BindLessonAsset turns into nil.
    return _asset ? LessonAsset(_asset) : LessonAsset();
}

bool DownloadAudioClipFromURL::Decode(const std::vector<unsigned char>& bytes, std::string& error) {
    // The kind the list names must be the kind that arrived.
    const bool aiff =
        StartsWith(bytes, "FORM") && (StartsWith(bytes, "AIFF", 8) || StartsWith(bytes, "AIFC", 8));
    // Without an ID3 tag, MPEG data must open with eleven set bits: FF FB passes, since FB & E0 is
    // E0, while FF 1B does not.
    const bool mpeg = StartsWith(bytes, "ID3") ||
                      (bytes.size() >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0);
    if (_audioType == AudioType::AIFF ? !aiff : !mpeg) {
        error = _audioType == AudioType::AIFF ? "not an AIFF sound" : "not an MPEG sound";
        return false;
    }
    std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::DecodeBytes(
        std::span<const std::uint8_t>(bytes.data(), bytes.size()), _assetName, error);
    if (clip == nullptr || clip->silent()) {
        if (error.empty()) {
            error = "the sound holds no samples";
        }
        return false;
    }
    _asset = std::move(clip);
    return true;
}

LessonAsset DownloadTextureFromURL::GetAsset() const {
    return _asset ? LessonAsset(_asset) : LessonAsset();
}

bool DownloadTextureFromURL::Decode(const std::vector<unsigned char>& bytes, std::string& error) {
    engine::Image::Result image = engine::Image::Decode(
        std::span<const std::uint8_t>(bytes.data(), bytes.size()), _assetName);
    if (image.texture == nullptr) {
        error = image.error.empty() ? "not an image" : image.error;
        return false;
    }
    _asset = std::move(image.texture);
    return true;
}

}  // namespace Tarsel
