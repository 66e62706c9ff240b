/*
 * Keeps the world's sounding sources, listeners and outputs, and drives them once a frame from
 * OnFrameStart. Sources that no longer sound are dropped, the rest are mixed from their present
 * positions if there is an output, and only then are they advanced. Clips take another path:
 * registering puts a loader into the content catalogue, Clip hands out a deferred clip per name,
 * and Decode runs that loader when the clip's data is needed. clips_ and missing_ are kept by
 * name, so registering a name again clears both.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <system_error>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentCatalogue.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

bool IsClipFile(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".wav" || ext == ".flac" || ext == ".ogg" || ext == ".oga";
}

// Logarithmic roll-off: full volume up to minDistance, then minDistance / distance.
float Attenuation(const AudioSource& s, float distance) {
    // The floor keeps the divisor above zero, and maxD is never below minD because std::clamp
    // needs ordered bounds. With minDistance 1, a distance of 10 gives 0.1; past maxDistance the
    // gain stays at its value there, 1 / 500 with the defaults, and does not fall to silence.
    const float minD = std::max(s.minDistance, 0.0001f);
    const float maxD = std::max(s.maxDistance, minD);
    const float d = std::clamp(distance, minD, maxD);
    return minD / d;
}

}  // namespace

AudioSystem& AudioSystem::Get() {
    return World::Current().GetOrAddSystem<AudioSystem>();
}

void AudioSystem::RegisterClipFile(const std::string& name, const std::filesystem::path& file) {
    // Without this, Clip would go on returning the clip it cached for the earlier registration,
    // and NoteSilent could stay quiet about the new one.
    clips_.erase(name);
    missing_.erase(name);
    ContentCatalogue::Get().RegisterAsset(name, [name, file]() -> std::any {
        std::string error;
        std::shared_ptr<AudioClip> clip = AudioClip::Decode(file, name, error);
        if (!clip) {
            throw std::runtime_error(file.string() + ": " + error);
        }
        return clip;
    });
}

int AudioSystem::RegisterClipFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        return 0;
    }
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec) && IsClipFile(entry.path())) {
            // Subfolders are not entered. step.wav and step.ogg would both be registered as "step"
            // and count as two.
            RegisterClipFile(entry.path().stem().string(), entry.path());
            ++count;
        }
    }
    return count;
}

void AudioSystem::RegisterClip(std::shared_ptr<AudioClip> clip) {
    if (!clip) {
        return;
    }
    const std::string name = clip->name();
    clips_.erase(name);
    missing_.erase(name);
    ContentCatalogue::Get().RegisterAsset(name, [clip]() -> std::any { return clip; });
}

std::shared_ptr<AudioClip> AudioSystem::Clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) {
        return it->second;
    }
    // Decoded by the world that needs the sound then: clips are shared by a world's scenes.
    auto clip = AudioClip::Deferred(name, [name]() -> std::shared_ptr<AudioClip> {
        // Only the name is captured, not this system, so the clip holds no pointer to a system
        // that may be gone.
        World* world = World::TryCurrent();
        return world != nullptr ? world->GetOrAddSystem<AudioSystem>().Decode(name) : nullptr;
    });
    clips_[name] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioSystem::Decode(const std::string& name) {
    std::string error;
    std::any asset = ContentCatalogue::Get().LoadAssetNow(name, error);
    // The cast matches the exact type that the loaders above store; an asset of another type
    // yields null here.
    if (auto* found = std::any_cast<std::shared_ptr<AudioClip>>(&asset); found && *found) {
        return *found;
    }
    if (error.empty()) {
        error = "not a sound";
    }
    Log::Warning("Audio: clip '" + name + "' cannot be played (" + error + "); it plays silence");
    missing_.insert(name);
    return nullptr;
}

void AudioSystem::NoteSilent(const AudioClip& clip) {
    // silent() is asked first: if that makes a deferred clip decode and fail, Decode has already
    // recorded the name and no second warning follows.
    if (!clip.silent() || missing_.count(clip.name()) != 0) {
        return;
    }
    // A silent clip made in code, or a clip that was never looked up by name.
    missing_.insert(clip.name());
    Log::Warning("Audio: clip '" + clip.name() + "' has no sound; it plays silence");
}

void AudioSystem::AddOutput(std::unique_ptr<AudioOutput> output) {
    if (output) {
        outputs_.push_back(std::move(output));
    }
}

void AudioSystem::CloseOutputs() {
    for (auto& o : outputs_) {
        o->Close();
    }
    outputs_.clear();
}

void AudioSystem::Track(AudioSource& source) {
    // A source listed twice would be mixed twice and advanced twice a frame.
    for (const auto& r : playing_) {
        if (r.get() == &source) {
            return;
        }
    }
    playing_.emplace_back(&source);
}

void AudioSystem::AddListener(AudioListener& listener) {
    for (const auto& r : listeners_) {
        if (r.get() == &listener) {
            return;
        }
    }
    listeners_.emplace_back(&listener);
}

AudioListener* AudioSystem::listener() {
    // Disabled listeners stay listed and are passed over below; only references that no longer
    // point to one are removed.
    std::erase_if(listeners_, [](const Ref<AudioListener>& r) { return !r; });
    for (const auto& r : listeners_) {
        if (r->isActiveAndEnabled()) {
            return r.get();
        }
    }
    return nullptr;
}

void AudioSystem::OnFrameStart() {
    const std::int64_t delta = World::Current().time().unscaledDeltaTime;
    std::erase_if(playing_, [](const Ref<AudioSource>& r) { return !r || !r->isPlaying(); });
    if (!outputs_.empty()) {
        // Whole output frames of the clock so far, so that the written length follows the
        // frames played without drifting.
        const std::int64_t before = clockNanos_ * kRate / TimeState::kNanosPerSecond;
        // At 11111111 ns a frame the counts run 533, 533, 533, 534; truncating each frame by
        // itself would give 533 throughout.
        const std::int64_t after = (clockNanos_ + delta) * kRate / TimeState::kNanosPerSecond;
        Mix(static_cast<int>(after - before));
    }
    clockNanos_ += delta;
    for (const auto& r : playing_) {
        if (AudioSource* s = r.get()) {
            s->Advance(delta);
        }
    }
}

void AudioSystem::Mix(int frames) {
    if (frames <= 0) {
        return;
    }
    buffer_.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
    AudioListener* ears = listener();
    const Vector3 earPosition = ears ? ears->transform().position() : Vector3::zero();
    const Vector3 earRight = ears ? ears->transform().right() : Vector3::right();
    for (const auto& r : playing_) {
        AudioSource* s = r.get();
        if (s == nullptr || s->mute) {
            continue;
        }
        float gain = std::clamp(s->volume, 0.0f, 1.0f);
        if (s->outputAudioMixerGroup) {
            gain *= s->outputAudioMixerGroup->gain();
        }
        float pan = 0.0f;
        const float blend = std::clamp(s->spatialBlend, 0.0f, 1.0f);
        if (blend > 0.0f) {
            const Vector3 offset = s->transform().position() - earPosition;
            const float distance = offset.magnitude();
            // Blends between no attenuation and the full one: at blend 0.5 an attenuation of 0.1
            // gives 1 - 0.9 * 0.5 = 0.55.
            gain *= 1.0f + (Attenuation(*s, distance) - 1.0f) * blend;
            // At the listener's own position there is no direction to compute, so the sound stays
            // centred.
            if (distance > 1e-4f) {
                pan = Vector3::Dot(offset / distance, earRight) * blend;
            }
        }
        // The negated test also skips a NaN gain, which would spoil the shared buffer.
        if (!(gain > 0.0f)) {
            continue;
        }
        // Equal power: both sides at full gain in the middle.
        const float angle = (pan + 1.0f) * std::numbers::pi_v<float> / 4.0f;
        // With pan 0 the angle is 45 degrees and both sides get 0.707 * 1.414 = 1; with pan 1 the
        // left is about 0 and the right about 1.414.
        const float left = gain * std::cos(angle) * std::numbers::sqrt2_v<float>;
        const float right = gain * std::sin(angle) * std::numbers::sqrt2_v<float>;
        s->MixInto(buffer_.data(), frames, kRate, left, right);
    }
    for (auto& o : outputs_) {
        o->Write(buffer_.data(), frames);
    }
    framesMixed_ += frames;
}

}  // namespace engine
