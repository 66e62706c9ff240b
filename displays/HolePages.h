#pragma once

#include "engine/core/Ref.h"
#include "platform/PanelBase.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

class HoleSelectorPanel;

// The two pages of hole buttons of a course longer than nine holes.
class HolePages : public PanelBase {
public:
    engine::Ref<engine::SceneObject> btnPrev;
    engine::Ref<engine::SceneObject> btnNext;
    // Holes 1 to 9, and 10 on.
    engine::Ref<HoleSelectorPanel> page1;
    engine::Ref<HoleSelectorPanel> page2;

    void Initialize() override;
    void UpdatePanel() override;
    void ShowPage1();
    void ShowPage2();
    void OnPrevClick();
    void OnNextClick();
};

}  // namespace Tarsel
