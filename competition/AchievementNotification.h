#pragma once

#include <deque>
#include <optional>
#include <string>

#include "competition/AchievementInfo.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "presentation/InterfaceSound.h"

namespace Tarsel {

// The pop-up that announces each achievement earned, one after another from a queue, with the
// coins it paid; at login it announces that there are new achievements. One display runs at a
// time: an entry that arrives while another is on screen waits for it to close.
class AchievementNotification : public engine::Component {
public:
    static constexpr float kShowDelay = 0.5f;
    // The pop-up animator's resting state, played when the last entry is gone.
    static constexpr const char* kHiddenState = "Hidden";

    // Set with the scene: the pop-up's object (hidden while nothing is shown), its message and
    // its two buttons.
    engine::Ref<engine::SceneObject> popup;
    engine::Ref<engine::RichText> txtMessage;
    engine::Ref<engine::Button> btnGo;
    engine::Ref<engine::Button> btnDismiss;
    // The interface sounds; the scene's own when none is set.
    engine::Ref<InterfaceSound> sound;

    // Plays the opening and the closing, driven by the booleans "Open" and "Close"; taken from
    // the pop-up's object when the component starts. The end of the closing calls
    // ShowNextAchievement (through AchievementPopupEvents); without an animator the closing
    // ends at once.
    engine::Ref<engine::anim::Animator> _animator;

    // Seconds a pop-up stays open before it closes by itself.
    float _notificationTime = 5.0f;
    std::deque<AchievementInfo> _achievementQueue;

    void Start() override;

    void AddAchievement(const AchievementInfo& data);
    void NotifyUnread();
    void SetData(const AchievementInfo& data);
    void Close();
    // Both buttons: the next entry of the queue, or the pop-up hidden when there is none.
    void ShowNextAchievement();

    // The entry on screen; none between two entries and while hidden.
    const std::optional<AchievementInfo>& shown() const { return shown_; }

private:
    engine::Routine ShowAchievement();
    void SetAnimatorBool(const char* name, bool value);
    void StartDisplay();
    void PlaySound();

    engine::RoutineHandle display_;
    std::optional<AchievementInfo> shown_;
    bool displaying_ = false;
};

// On the pop-up's object: hands the end of the pop-up's closing animation (its clip event
// "Closed") to the notification, which then shows the next entry.
class AchievementPopupEvents : public engine::Component,
                               public engine::anim::IAnimationEventReceiver {
public:
    static constexpr const char* kClosedEvent = "Closed";

    engine::Ref<AchievementNotification> notification;

    void OnAnimationEvent(const std::string& name) override;
};

}  // namespace Tarsel
