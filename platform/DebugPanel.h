#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

// The developer panel: its pages, closed together.
class DebugPanel : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> panels;

    void CloseAll();
};

// The developer panel's graphics page: multisampling on the quality level.
class DebugGraphics : public engine::Component {
public:
    static constexpr int kQualityWithMSAA = 3;
    static constexpr int kQualityWithoutMSAA = 2;

    // Bound to the page's check box with its checked state.
    void OnMSAACheck(bool isChecked);
    void OnFoveatedRenderingSelected() {}
};

// Markers of the developer panel's controls: no behaviour of their own.
class DebugControllerActivator : public engine::Component {};

template <class T>
class DebugVariable : public engine::Component {};

}  // namespace Tarsel
