/*
 * Pages the store's panels by moving a slider between 0 and 1. Enabling the component schedules
 * Reset, which puts the view at the right end; Previous and Next then shift the two panel counters
 * and start a tween that Update drives. The arrows are hidden or shown when the tween completes,
 * from the counters and not from the slider's value.
 */
#include "account/StoreList.h"

#include <utility>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

namespace Tarsel {

namespace {

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

void SetInteractable(const engine::Ref<engine::SceneObject>& arrow, bool interactable) {
    if (arrow) {
        if (auto* button = arrow->GetComponent<engine::Button>()) {
            button->SetInteractable(interactable);
        }
    }
}

void ShowIfHidden(const engine::Ref<engine::SceneObject>& arrow) {
    if (arrow && !arrow->activeSelf()) {
        arrow->SetActive(true);
    }
}

// A missing bar reads as 0, so paging still updates its counters and arrows without one.
float ValueOf(const engine::Ref<engine::Slider>& bar) {
    return bar ? bar->value() : 0.0f;
}

void SetValue(const engine::Ref<engine::Slider>& bar, float value) {
    if (bar) {
        bar->SetValue(value);
    }
}

// Resumes on the next frame and drops the reset if the list has gone by then.
engine::Routine ResetAtEndOfFrame(engine::Ref<StoreList> list, std::function<void()> reset) {
    co_await engine::NextFrame{};
    if (list) {
        reset();
    }
}

}  // namespace

void StoreList::OnEnable() {
    engine::Ref<StoreList> self = this;
    StartRoutine(ResetAtEndOfFrame(self, [self] {
        if (self) {
            self->Reset();
        }
    }));
}

void StoreList::Reset() {
    SetActive(leftArrow, false);
    SetActive(rightArrow, false);
    SetValue(scrollbar, 1.0f);
    // One step is the slider's range divided by the panels out of view: 6 panels give 1 / 2 = 0.5.
    // With 4 or fewer the guard avoids a division by zero or a negative step.
    _scrollPercent = panels > 4 ? 1.0f / static_cast<float>(panels - 4) : 1.0f;
    _panelsLeft = 2;
    _panelsRight = 0;
    SetActive(rightArrow, false);
    SetActive(leftArrow, _panelsLeft != 0);
    SetValue(scrollbar, _panelsLeft != 0 && _panelsRight == 0 ? 1.0f : 0.0f);
}

void StoreList::Update() {
    if (tween_) {
        tween_->Advance(engine::Time::deltaTime());
        // A finished tween is released here, which also frees the Refs its callbacks hold.
        if (!tween_->IsActive()) {
            tween_.reset();
        }
    }
}

// Moves the slider from its present value to `to`, with the pressed arrow disabled meanwhile so
// that it cannot start a second step. From 1.0 to 0.5, a share of 0.5 sets 0.75.
void StoreList::Animate(float to, const engine::Ref<engine::SceneObject>& arrow,
                        std::function<void()> onDone) {
    SetInteractable(arrow, false);
    const float from = ValueOf(scrollbar);
    engine::Ref<engine::Slider> bar = scrollbar;
    tween_ = std::make_shared<engine::anim::Tween>(
        kStepSeconds, engine::anim::Ease::InOutSine,
        [bar, from, to](float share) { SetValue(bar, from + (to - from) * share); });
    tween_->OnComplete([arrow, onDone = std::move(onDone)] {
        // Enabled before onDone, which may hide this arrow: ShowIfHidden later only activates the
        // object, so it must already be clickable.
        SetInteractable(arrow, true);
        onDone();
    });
}

// The counters change at once, the arrows after the tween. With a step of 0.5 from the right end,
// counters 2 and 0 become 1 and 1 and the slider goes to 0.5; a second call gives 0 and 2, slider
// 0, left arrow hidden.
void StoreList::Previous() {
    --_panelsLeft;
    ++_panelsRight;
    const float value = ValueOf(scrollbar) - _scrollPercent;
    engine::Ref<StoreList> self = this;
    Animate(value > 0.0f ? value : 0.0f, leftArrow, [self] {
        if (!self) {
            return;
        }
        if (self->_panelsLeft == 0) {
            SetActive(self->leftArrow, false);
            // Sets the end exactly, whatever rounding the repeated steps have gathered.
            SetValue(self->scrollbar, 0.0f);
            ShowIfHidden(self->rightArrow);
        } else if (self->_panelsRight > 0) {
            ShowIfHidden(self->rightArrow);
        }
    });
}

void StoreList::Next() {
    ++_panelsLeft;
    --_panelsRight;
    // Mirror of Previous, capped at 1: from 0.75 with a step of 0.5 the target is 1, not 1.25.
    const float value = ValueOf(scrollbar) + _scrollPercent;
    engine::Ref<StoreList> self = this;
    Animate(value < 1.0f ? value : 1.0f, rightArrow, [self] {
        if (!self) {
            return;
        }
        if (self->_panelsRight == 0) {
            SetActive(self->rightArrow, false);
            SetValue(self->scrollbar, 1.0f);
            ShowIfHidden(self->leftArrow);
        } else if (self->_panelsLeft > 0) {
            ShowIfHidden(self->leftArrow);
        }
    });
}

}  // namespace Tarsel
