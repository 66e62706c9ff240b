/*
 * Holds the data of a page and the screen that moves through a list of them. OpenSlide and Open
 * bring the screen up, the button handlers go through StepBy, and private routines do the fading
 * over several frames.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/MenuBase.h"

namespace Tarsel {

// One page of a slide show.
struct SpriteSlide {
    std::shared_ptr<engine::Texture> sprite;
    // Switched on as soon as the page is chosen, without waiting for the fade.
    engine::Ref<engine::SceneObject> textSlide;
    // Switched on only when the page's transition has finished, and off when the page is left or
    // the screen is disabled.
    std::vector<engine::Ref<engine::SceneObject>> toEnable;
    bool _hidePrevNextButtons = false;

    void EnableObjects(bool enable) const;
};

// A screen of pages shown one at a time, with a short darkening between pages.
class SpriteSlideShower : public MenuBase {
public:
    std::vector<SpriteSlide> _slides;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Button> _nextSlide;
    engine::Ref<engine::Button> _previousSlide;
    engine::Color _slideDefaultColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    engine::Color _transitionColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    // Seconds for one fade; a page change has two, so 0.2 takes about 0.4 s.
    float _transitionTime = 0.2f;
    // Counts from 0 and is not range-checked when set by OpenSlide.
    int _currentSlide = 0;

    void OpenSlide(int slideNum);
    void Open() override;
    void Close() override;
    void OnDisable() override;
    void OnNextSlideButton();
    void OnPreviousSlideButton();
    void OnExitButton() { gameObject().SetActive(false); }
    void OpenThis() { gameObject().SetActive(true); }
    void UpdateNextPreviousButtons();

private:
    const SpriteSlide* Slide(int index) const;
    void SetCurrentSlide(bool skipFirst);
    void SetCurrentSlide(int current, int prev);
    void StepBy(int delta);
    engine::Routine Transition(bool skipFirst);
    engine::Routine Fade(engine::Color from, engine::Color to, float duration);

    // The transition started last; SetCurrentSlide uses it to tell whether one is still running.
    engine::RoutineHandle transition_;
};

}  // namespace Tarsel
