/*
 * Shows pages on a single image, with _currentSlide as the state shared by the buttons, the menu
 * calls and the running transition. Opening starts a transition that skips the darkening; stepping
 * starts a full one and moves _currentSlide while it runs. The transition looks up the page only
 * when it is about to swap the sprite, and switches on the page's extra objects once the image is
 * bright again.
 */
#include "platform/SpriteSlideShower.h"

#include "engine/core/Time.h"
#include "platform/MenuManager.h"

namespace Tarsel {

void SpriteSlide::EnableObjects(bool enable) const {
    for (const auto& object : toEnable) {
        if (object) {
            object->SetActive(enable);
        }
    }
}

// Doubles as the range test for the other methods: null means there is no such page, as for -1 or
// _slides.size().
const SpriteSlide* SpriteSlideShower::Slide(int index) const {
    if (index < 0 || index >= static_cast<int>(_slides.size())) {
        return nullptr;
    }
    return &_slides[static_cast<std::size_t>(index)];
}

void SpriteSlideShower::OpenSlide(int slideNum) {
    // Set before the menu is opened, because Open shows whatever page this index names.
    _currentSlide = slideNum;
    if (MenuManager* menus = MenuManager::main()) {
        menus->Open(*this);
    }
}

void SpriteSlideShower::Open() {
    MenuBase::Open();
    SetCurrentSlide(true);
    if (const SpriteSlide* slide = Slide(_currentSlide); slide != nullptr && slide->textSlide) {
        slide->textSlide->SetActive(true);
    }
    UpdateNextPreviousButtons();
}

void SpriteSlideShower::Close() {
    MenuBase::Close();
    // A plain Open after this starts from the first page.
    _currentSlide = 0;
}

void SpriteSlideShower::OnDisable() {
    MenuBase::OnDisable();
    if (const SpriteSlide* slide = Slide(_currentSlide)) {
        slide->EnableObjects(false);
        if (slide->textSlide) {
            slide->textSlide->SetActive(false);
        }
    }
}

// On the last of three pages, index 2, Slide(3) is null, so next is hidden and previous stays,
// unless the page hides both.
void SpriteSlideShower::UpdateNextPreviousButtons() {
    const SpriteSlide* slide = Slide(_currentSlide);
    const bool hide = slide != nullptr && slide->_hidePrevNextButtons;
    if (_nextSlide) {
        _nextSlide->gameObject().SetActive(!hide && Slide(_currentSlide + 1) != nullptr);
    }
    if (_previousSlide) {
        _previousSlide->gameObject().SetActive(!hide && Slide(_currentSlide - 1) != nullptr);
    }
}

void SpriteSlideShower::SetCurrentSlide(bool skipFirst) {
    if (transition_.valid() && !transition_.isDone()) {
        // A page change during a transition: the running one gives way to one that shows the
        // current page without darkening, and the requested one runs beside it.
        StopRoutine(transition_);
        transition_ = StartRoutine(Transition(true));
    }
    transition_ = StartRoutine(Transition(skipFirst));
}

void SpriteSlideShower::SetCurrentSlide(int current, int prev) {
    const SpriteSlide* slide = Slide(current);
    if (slide == nullptr || !slide->textSlide) {
        return;
    }
    slide->textSlide->SetActive(true);
    if (const SpriteSlide* before = Slide(prev); before != nullptr && before->textSlide) {
        before->textSlide->SetActive(false);
    }
}

void SpriteSlideShower::StepBy(int delta) {
    const int next = _currentSlide + delta;
    if (Slide(next) == nullptr) {
        return;
    }
    // The old page's objects go at once, before _currentSlide moves on and they can no longer be
    // found through it.
    if (const SpriteSlide* slide = Slide(_currentSlide)) {
        slide->EnableObjects(false);
    }
    // Started before the index changes: the darkening runs first, and the new page is looked up
    // after it.
    SetCurrentSlide(false);
    const int prev = _currentSlide;
    _currentSlide = next;
    SetCurrentSlide(_currentSlide, prev);
    UpdateNextPreviousButtons();
}

void SpriteSlideShower::OnNextSlideButton() {
    StepBy(1);
}

void SpriteSlideShower::OnPreviousSlideButton() {
    StepBy(-1);
}

engine::Routine SpriteSlideShower::Fade(engine::Color from, engine::Color to, float duration) {
    if (!_image) {
        co_return;
    }
    _image->SetColor(from);
    float p = 0.0f;
    while (p < 1.0f) {
        co_await engine::NextFrame{};
        // Progress is a fraction of the duration: 0.1 s frames over 0.2 s give 0.5, then 1. A
        // duration of zero or less finishes after one frame instead of dividing by zero.
        p += duration > 0.0f ? engine::Time::deltaTime() / duration : 1.0f;
        if (_image) {
            _image->SetColor(engine::Color::Lerp(from, to, p));
        }
    }
    // The last step can carry p past 1, so the exact end colour is set here.
    if (_image) {
        _image->SetColor(to);
    }
}

engine::Routine SpriteSlideShower::Transition(bool skipFirst) {
    if (!skipFirst) {
        co_await Fade(_slideDefaultColor, _transitionColor, _transitionTime);
    }
    // An index outside the pages leaves the old sprite in place.
    if (const SpriteSlide* slide = Slide(_currentSlide); slide != nullptr && _image) {
        _image->SetSprite(slide->sprite);
    }
    // Starts from the transition colour even when the darkening was skipped, so a newly opened
    // screen brightens out of it.
    co_await Fade(_transitionColor, _slideDefaultColor, _transitionTime);
    if (const SpriteSlide* slide = Slide(_currentSlide)) {
        slide->EnableObjects(true);
    }
}

}  // namespace Tarsel
