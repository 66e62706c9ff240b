#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

// Sweeps grey over a label's corners one by one, pauses, sweeps white back, and so on: ten steps
// a cycle, one every `time` seconds while enabled.
class TextGlowAnimation : public engine::Component {
public:
    float time = 0.2f;
    bool inv = false;
    engine::Ref<engine::RichText> text;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // One step of the sweep.
    void Glow();

private:
    void Schedule();
};

}  // namespace Tarsel
