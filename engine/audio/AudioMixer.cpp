/*
 * Builds the group tree of a mixer and turns decibel volumes into linear gain. Create makes the
 * master first, AddGroup hangs further groups below it, and SetFloat reaches a group's volume
 * through the names given to ExposeVolume. Volumes are stored clamped in decibels and converted
 * whenever gain is asked for, so a change takes effect on the next call.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name,
                                 std::shared_ptr<AudioMixerGroup> parent)
    : mixer_(&mixer), name_(std::move(name)), parent_(std::move(parent)) {}

void AudioMixerGroup::SetVolumeDb(float db) {
    // std::clamp would let NaN through, so it is dropped here and the old volume stays.
    if (std::isnan(db)) {
        return;
    }
    volumeDb_ = std::clamp(db, AudioMixer::kMinDb, AudioMixer::kMaxDb);
}

float AudioMixerGroup::gain() const {
    float g = AudioMixer::DbToGain(volumeDb_);
    // Gains multiply up the chain: -6 dB under a -6 dB parent gives about 0.501 * 0.501 = 0.251.
    // The walk ends early once the product is zero.
    for (const AudioMixerGroup* p = parent_.get(); p != nullptr && g > 0.0f; p = p->parent_.get()) {
        g *= AudioMixer::DbToGain(p->volumeDb_);
    }
    return g;
}

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    std::shared_ptr<AudioMixer> mixer(new AudioMixer(std::move(name)));
    // master() reads groups_.front(), so this group must be the first one added.
    mixer->groups_.push_back(std::make_shared<AudioMixerGroup>(*mixer, "Master", nullptr));
    return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name,
                                                      std::shared_ptr<AudioMixerGroup> parent) {
    // A parent from another mixer is replaced by this mixer's master.
    if (!parent || &parent->audioMixer() != this) {
        parent = master();
    }
    auto group = std::make_shared<AudioMixerGroup>(*this, std::move(name), std::move(parent));
    groups_.push_back(group);
    return group;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : groups_) {
        if (g->name() == name) {
            return g;
        }
    }
    return nullptr;
}

void AudioMixer::ExposeVolume(std::string parameter, std::shared_ptr<AudioMixerGroup> group) {
    if (group && &group->audioMixer() == this) {
        exposed_[std::move(parameter)] = std::move(group);
    }
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) {
        return false;
    }
    it->second->SetVolumeDb(value);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) {
        return false;
    }
    value = it->second->volumeDb();
    return true;
}

std::vector<std::string> AudioMixer::exposedParameters() const {
    std::vector<std::string> names;
    for (const auto& [name, group] : exposed_) {
        names.push_back(name);
    }
    return names;
}

float AudioMixer::DbToGain(float db) {
    // Written as a negation so that NaN is silence too. Above the limit, 0 dB gives 1 and +20 dB
    // gives 10.
    if (!(db > kMinDb)) {
        return 0.0f;
    }
    return std::pow(10.0f, std::min(db, kMaxDb) / 20.0f);
}

}  // namespace engine
