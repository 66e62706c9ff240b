#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace Tarsel {

// A shown integer that counts up or down to its target (the currencies of the inventory panel),
// every digit the same width on a rich-text label.
class NumberAnimation : public engine::Component {
public:
    int numDigits = 0;
    float speed = 1.0f;
    float monospace = 0.4f;
    float current = 0.0f;
    int target = 0;
    engine::Ref<engine::RichText> richText;
    engine::Ref<engine::Text> text;
    int mult = 0;
    engine::Ref<engine::AudioSource> audioSource;

    void Start() override;
    void Update() override;
    void SetValue(int value, bool animate);

private:
    void Show();
};

}  // namespace Tarsel
