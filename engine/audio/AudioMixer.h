#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

// One bus of a mixer. Sources routed to it are scaled by its volume and by its parents'.
class AudioMixerGroup {
public:
    AudioMixerGroup(AudioMixer& mixer, std::string name, std::shared_ptr<AudioMixerGroup> parent);

    const std::string& name() const { return name_; }
    AudioMixer& audioMixer() const { return *mixer_; }
    const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }

    float volumeDb() const { return volumeDb_; }
    void SetVolumeDb(float db);
    // The linear gain of this group and its parents; -80 dB and below is silence.
    float gain() const;

private:
    AudioMixer* mixer_;
    std::string name_;
    std::shared_ptr<AudioMixerGroup> parent_;
    float volumeDb_ = 0.0f;
};

// A mixer: a tree of groups under "Master", and parameters exposed by name that set a group's
// volume in decibels (from -80, silence, to +20).
class AudioMixer {
public:
    static constexpr float kMinDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    static std::shared_ptr<AudioMixer> Create(std::string name);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& master() const { return groups_.front(); }
    // A new group under `parent` (the master when none).
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name,
                                              std::shared_ptr<AudioMixerGroup> parent = nullptr);
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;

    // Makes the volume of `group` settable as `parameter`.
    void ExposeVolume(std::string parameter, std::shared_ptr<AudioMixerGroup> group);
    // False when no parameter of that name is exposed. Values are clamped to -80..+20 dB.
    bool SetFloat(std::string_view parameter, float value);
    bool GetFloat(std::string_view parameter, float& value) const;
    std::vector<std::string> exposedParameters() const;

    // dB to linear gain, with -80 dB and below as silence.
    static float DbToGain(float db);

private:
    explicit AudioMixer(std::string name);

    std::string name_;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, std::shared_ptr<AudioMixerGroup>, std::less<>> exposed_;
};

}  // namespace engine
