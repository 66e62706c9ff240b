#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

class AudioClip;
class AudioListener;
class AudioOutput;
class AudioSource;

// The world's sound: the clips it knows by name, the sources that play, the listener, and the
// outputs that hear the mix. At the start of every frame each playing source moves on by the
// frame's unscaled length and, when an output listens, that much sound is mixed (stereo at
// `kRate`) and handed to every output. Without outputs nothing is mixed: the playback state is
// all there is, which is what tests and headless runs need.
class AudioSystem : public WorldSystem {
public:
    static constexpr int kRate = 48000;

    static AudioSystem& Get();

    // Clips are assets of the content catalogue, addressed by name.
    void RegisterClipFile(const std::string& name, const std::filesystem::path& file);
    // Every .wav, .flac, .ogg and .oga file of `folder`, named by its file name without the
    // extension. Returns how many were registered (none when the folder is absent).
    int RegisterClipFolder(const std::filesystem::path& folder);
    void RegisterClip(std::shared_ptr<AudioClip> clip);
    // The clip of that name, one per world, decoded when its sound or length is first needed.
    // A missing or undecodable clip is then a warning with its name, and plays silence.
    std::shared_ptr<AudioClip> Clip(const std::string& name);

    void AddOutput(std::unique_ptr<AudioOutput> output);
    // Finishes and drops every output (a file output's header is written now).
    void CloseOutputs();
    bool hasOutputs() const { return !outputs_.empty(); }
    // Output frames mixed since the first output was added.
    std::int64_t framesMixed() const { return framesMixed_; }

    // Used by the sources and the listener.
    void Track(AudioSource& source);
    void AddListener(AudioListener& listener);
    // Warns, once per clip name, that a silent stand-in of a missing clip is played.
    void NoteSilent(const AudioClip& clip);
    AudioListener* listener();

    void OnFrameStart() override;

private:
    std::shared_ptr<AudioClip> Decode(const std::string& name);
    void Mix(int frames);

    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
    std::set<std::string, std::less<>> missing_;
    std::vector<Ref<AudioSource>> playing_;
    std::vector<Ref<AudioListener>> listeners_;
    std::vector<std::unique_ptr<AudioOutput>> outputs_;
    std::vector<float> buffer_;
    std::int64_t clockNanos_ = 0;
    std::int64_t framesMixed_ = 0;
};

}  // namespace engine
