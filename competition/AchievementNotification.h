#pragma once

#include <deque>
#include <optional>

#include "competition/AchievementInfo.h"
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

    // Set with the scene: the pop-up's object (hidden while nothing is shown), its message and
    // its two buttons.
    engine::Ref<engine::SceneObject> popup;
    engine::Ref<engine::RichText> txtMessage;
    engine::Ref<engine::Button> btnGo;
    engine::Ref<engine::Button> btnDismiss;
    // The interface sounds; the scene's own when none is set.
    engine::Ref<InterfaceSound> sound;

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
    void StartDisplay();
    void PlaySound();

    engine::RoutineHandle display_;
    std::optional<AchievementInfo> shown_;
    bool displaying_ = false;
};

}  // namespace Tarsel
