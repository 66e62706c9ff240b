#pragma once

#include <functional>
#include <memory>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"

namespace Tarsel {

// The horizontal paging of the store's panels, four of `panels` in view; it starts again from
// the right end every time it is enabled.
class StoreList : public engine::Component {
public:
    int _panelsLeft = 0;
    int _panelsRight = 0;
    float _scrollPercent = 0.0f;
    engine::Ref<engine::SceneObject> leftArrow;
    engine::Ref<engine::SceneObject> rightArrow;
    // Value 0 at the left end, 1 at the right end.
    engine::Ref<engine::Slider> scrollbar;
    int panels = 5;

    static constexpr float kStepSeconds = 0.5f;

    void OnEnable() override;
    void Update() override;
    void Previous();
    void Next();

private:
    void Reset();
    void Animate(float to, const engine::Ref<engine::SceneObject>& arrow,
                 std::function<void()> onDone);

    std::shared_ptr<engine::anim::Tween> tween_;
};

}  // namespace Tarsel
