/*
 * Shows queued achievements one at a time in a pop-up. AddAchievement queues an entry and starts a
 * routine only when nothing is on display; the routine takes the front entry, fills in the text
 * and buttons, opens the pop-up and later closes it. The end of the closing animation, or a click
 * on either button, leads to ShowNextAchievement, which starts the routine again or hides the
 * pop-up. displaying_ stays true through this whole chain and keeps a second routine from
 * starting.
 */
#include "competition/AchievementNotification.h"

#include <string>

#include "competition/AchievementsMenu.h"
#include "competition/GolfAchievements.h"
#include "core/LocalizationManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

void AchievementNotification::Start() {
    if (!sound) {
        sound = InterfaceSound::instance();
    }
    if (!_animator && popup) {
        _animator = popup->GetComponent<engine::anim::Animator>();
    }
}

void AchievementNotification::SetAnimatorBool(const char* name, bool value) {
    if (_animator) {
        _animator->SetBool(name, value);
    }
}

void AchievementNotification::PlaySound() {
    if (!sound) {
        sound = InterfaceSound::instance();
    }
    if (sound) {
        sound->PlayAchievementNotification();
    }
}

void AchievementNotification::AddAchievement(const AchievementInfo& data) {
    _achievementQueue.push_back(data);
    // The routine removes its entry from the queue before showing it, so a size of 1 does not
    // prove the pop-up is free: an entry added while the last one is on screen also makes 1, and
    // displaying_ leaves it to wait.
    if (_achievementQueue.size() != 1 || displaying_) {
        return;
    }
    engine::Log::Warning("Show first achievement");
    if (popup) {
        popup->SetActive(true);
    }
    PlaySound();
    StartDisplay();
}

void AchievementNotification::NotifyUnread() {
    engine::Log::Error("Notify unread");
    AchievementInfo unread;
    unread.id = -1;
    unread.name = "You have new achievements";
    unread.description = "Go to achievements panel.";
    unread.noClose = true;
    unread.prizeMultiplier = 0.0f;
    unread.prizeNum = 0;
    AddAchievement(unread);
}

void AchievementNotification::StartDisplay() {
    displaying_ = true;
    display_ = StartRoutine(ShowAchievement());
}

engine::Routine AchievementNotification::ShowAchievement() {
    co_await engine::Seconds{kShowDelay};
    engine::Log::Warning("Pending: " + std::to_string(_achievementQueue.size()));
    if (_achievementQueue.empty()) {
        displaying_ = false;
        co_return;
    }
    shown_ = _achievementQueue.front();
    _achievementQueue.pop_front();
    SetData(*shown_);
    SetAnimatorBool("Open", true);
    // Such an entry ends the routine with displaying_ still true, so later entries stay queued
    // until a button is clicked.
    if (shown_->noClose) {
        co_return;
    }
    co_await engine::Seconds{_notificationTime};
    Close();
}

void AchievementNotification::SetData(const AchievementInfo& data) {
    // A prize of 50 with a multiplier of 3 shows 150 coins.
    const float coins = data.prizeMultiplier * static_cast<float>(data.prizeNum);
    if (txtMessage) {
        txtMessage->SetText(engine::Format("{0}<br>{1} <sprite=\"vcoins_\" index=0>",
                                           LocalizationManager::TranslateText(data.name), coins));
    }
    engine::Ref<AchievementNotification> self(this);
    const int id = data.id;
    if (btnGo) {
        // The buttons serve one entry after another; a listener left from an earlier entry would
        // also call ShowNextAchievement, and a single click would skip entries.
        btnGo->onClick.RemoveAllListeners();
        btnGo->onClick.AddListener([self, id] {
            if (!self) {
                return;
            }
            GolfAchievements* achievements = GolfAchievements::instance();
            if (achievements != nullptr && achievements->achievementsMenu) {
                achievements->achievementsMenu->OpenAchievement(id);
            }
            self->ShowNextAchievement();
        });
    }
    if (btnDismiss) {
        btnDismiss->onClick.RemoveAllListeners();
        btnDismiss->onClick.AddListener([self] {
            if (self) {
                self->ShowNextAchievement();
            }
        });
    }
}

void AchievementNotification::Close() {
    // The entry leaves the screen with the closing; the next one comes at its end.
    shown_.reset();
    // Without a visible, animated pop-up no closing event can arrive to continue the queue, so the
    // next step is taken directly.
    if (!_animator || !popup || !popup->activeInHierarchy()) {
        ShowNextAchievement();
        return;
    }
    SetAnimatorBool("Close", true);
}

void AchievementNotification::ShowNextAchievement() {
    // The shown entry's timer must not close the next one early.
    StopRoutine(display_);
    shown_.reset();
    SetAnimatorBool("Close", false);
    // The next entry opens again from its own "Open".
    SetAnimatorBool("Open", false);
    engine::Log::Warning("Pending: " + std::to_string(_achievementQueue.size()));
    if (_achievementQueue.empty()) {
        displaying_ = false;
        if (_animator) {
            _animator->Play(kHiddenState);
        }
        if (popup) {
            popup->SetActive(false);
        }
        return;
    }
    engine::Log::Warning("Show next achievement");
    PlaySound();
    StartDisplay();
}

void AchievementPopupEvents::OnAnimationEvent(const std::string& name) {
    if (name == kClosedEvent && notification) {
        notification->ShowNextAchievement();
    }
}

}  // namespace Tarsel
