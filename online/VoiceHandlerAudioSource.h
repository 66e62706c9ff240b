#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class AvatarMesh;
}  // namespace engine

namespace Tarsel {

// Opens a loaded avatar's mouth as loud as the player's voice is.
class VoiceHandlerAudioSource : public engine::Component {
public:
    static constexpr const char* MouthOpenBlendshapeName = "mouthOpen";
    static constexpr float AmplituteMultiplier = 10.0f;
    static constexpr int AudioSampleLength = 4096;

    engine::Ref<engine::AudioSource> audioSource;
    std::vector<float> audioSample = std::vector<float>(AudioSampleLength);
    engine::Ref<engine::AvatarMesh> headMesh;
    engine::Ref<engine::AvatarMesh> beardMesh;
    engine::Ref<engine::AvatarMesh> teethMesh;
    int mouthOpenBlendshapeIndexOnHeadMesh = -1;
    int mouthOpenBlendshapeIndexOnBeardMesh = -1;
    int mouthOpenBlendshapeIndexOnTeethMesh = -1;
    bool voiceHandlerInitialized = false;

    void SetAudioSource(engine::AudioSource* audio);
    // The mouth's weight (0..100) for these samples: their mean loudness, ten times, at most 1.
    static float MouthOpenWeight(const std::vector<float>& samples);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The source's current sound into audioSample; false when it plays nothing.
    bool ReadSamples();
};

}  // namespace Tarsel
