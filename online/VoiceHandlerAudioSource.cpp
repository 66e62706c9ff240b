/*
 * Moves an avatar's mouth with the sound its audio source is playing. Start finds the head, beard
 * and teeth meshes and their blend-shape indices; each Update then fills audioSample from the
 * playing clip, turns it into one weight and gives that same weight to the meshes that have the
 * shape, so they move together. Nothing moves until both an audio source and a head mesh are set.
 */
#include "online/VoiceHandlerAudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/net/avatar/AvatarModel.h"

namespace Tarsel {

using engine::AvatarMesh;
using engine::AvatarMeshKind;

void VoiceHandlerAudioSource::SetAudioSource(engine::AudioSource* audio) {
    audioSource = audio;
}

float VoiceHandlerAudioSource::MouthOpenWeight(const std::vector<float>& samples) {
    if (samples.empty()) {
        return 0.0f;
    }
    double sum = 0.0;
    for (float s : samples) {
        // Sound swings around zero, so absolute values are summed; a plain sum would nearly cancel
        // out.
        sum += std::fabs(s);
    }
    const auto mean = static_cast<float>(sum / static_cast<double>(samples.size()));
    // A mean of 0.04 becomes 0.4 and a weight of 40; from a mean of 0.1 upwards the mouth is fully
    // open.
    return engine::Mathf::Clamp01(mean * AmplituteMultiplier) * 100.0f;
}

void VoiceHandlerAudioSource::Start() {
    auto index = [](AvatarMesh* mesh) {
        return mesh != nullptr ? mesh->GetBlendShapeIndex(MouthOpenBlendshapeName) : -1;
    };
    AvatarMesh* h = engine::FindAvatarMesh(gameObject(), AvatarMeshKind::Head);
    AvatarMesh* b = engine::FindAvatarMesh(gameObject(), AvatarMeshKind::Beard);
    AvatarMesh* t = engine::FindAvatarMesh(gameObject(), AvatarMeshKind::Teeth);
    headMesh = h;
    beardMesh = b;
    teethMesh = t;
    mouthOpenBlendshapeIndexOnHeadMesh = index(h);
    mouthOpenBlendshapeIndexOnBeardMesh = index(b);
    mouthOpenBlendshapeIndexOnTeethMesh = index(t);
    voiceHandlerInitialized = true;
}

bool VoiceHandlerAudioSource::ReadSamples() {
    const engine::AudioSource* source = audioSource.get();
    const engine::AudioClip* clip = source != nullptr ? source->clip.get() : nullptr;
    // Cleared first, so that the early return below leaves zeros and Update's weight drops to 0
    // instead of holding the last sound.
    std::fill(audioSample.begin(), audioSample.end(), 0.0f);
    // A voice that has ended (or never started) closes the mouth.
    if (clip == nullptr || clip->silent() || !source->isPlaying()) {
        return false;
    }
    const std::int64_t frames = clip->frames();
    // At 1.5 s and 48000 Hz this is frame 72000. Multiplying before dividing keeps the fraction of
    // a second.
    const std::int64_t start = source->timeNanos() * clip->frequency() / 1'000'000'000;
    const std::vector<float>& data = clip->samples();
    const int channels = clip->channels();
    // As much as the clip holds from the playing position, wrapping round its start.
    for (std::size_t i = 0; i < audioSample.size(); ++i) {
        const std::int64_t frame = (start + static_cast<std::int64_t>(i)) % frames;
        // Channels are interleaved and only the first is read: in stereo, frame 10 is at index 20.
        audioSample[i] = data[static_cast<std::size_t>(frame * channels)];
    }
    return true;
}

void VoiceHandlerAudioSource::Update() {
    if (!audioSource || !headMesh) {
        return;
    }
    ReadSamples();
    const float weight = MouthOpenWeight(audioSample);
    const std::pair<AvatarMesh*, int> meshes[] = {
        {headMesh.get(), mouthOpenBlendshapeIndexOnHeadMesh},
        {beardMesh.get(), mouthOpenBlendshapeIndexOnBeardMesh},
        {teethMesh.get(), mouthOpenBlendshapeIndexOnTeethMesh}};
    for (const auto& [mesh, index] : meshes) {
        if (mesh != nullptr && index != -1) {
            mesh->SetBlendShapeWeight(index, weight);
        }
    }
}

void VoiceHandlerAudioSource::OnDestroy() {
    audioSample.clear();
    audioSample.shrink_to_fit();
}

}  // namespace Tarsel
