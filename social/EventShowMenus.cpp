/*
 * Runs the menus of an event kiosk and the small components around them. Opening the device menu
 * links a stored number again through the same path as the button: the slider supplies the number,
 * EventShowDB asks for it, and the answer either puts the slider back or starts the player search.
 * Opening the event menu turns the current event into a filter and hands the first tournament
 * found to the panel. The remaining components keep a headset label in the preferences and hit or
 * reset a ball. Service answers arrive later, so their callbacks hold a Ref to the menu and test
 * it before use.
 */
#include "social/EventShowMenus.h"

#include <algorithm>

#include "competition/TournamentEventShowPanel.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "social/EventShowDB.h"
#include "social/EventShowManager.h"

namespace Tarsel {

namespace {

void SetText(const engine::Ref<engine::RichText>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

}  // namespace

void DeviceMenu::Open() {
    MenuBase::Open();
    EventShowManager* manager = EventShowManager::instance();
    // 0 stands for no stored number; the menu then opens without linking anything.
    const int stored = world().prefs().GetInt(EventShowManager::kDeviceKey, 0);
    if (stored != 0) {
        if (manager != nullptr) {
            manager->UpdateDevice(stored);
        }
        // The slider must be set before LinkDevice, which takes its number from the slider and not
        // from the preferences.
        if (deviceSlider) {
            deviceSlider->SetValueWithoutNotify(static_cast<float>(stored));
        }
        LinkDevice();
    }
    UpdateSlider();
    SetText(txtMessage, "");
}

void DeviceMenu::UpdateSlider() {
    if (deviceSlider) {
        // Cut to a whole number with the same cast as in LinkDevice, so the label shows the number
        // that would be linked: 3.9 gives 3 in both.
        SetText(txtSliderValue, std::to_string(static_cast<int>(deviceSlider->value())));
    }
}

void DeviceMenu::LinkDevice() {
    if (!deviceSlider) {
        return;
    }
    // Captured by value for the answer, so moving the slider while the request runs does not
    // change which number is judged.
    const int device = static_cast<int>(deviceSlider->value());
    engine::Ref<DeviceMenu> self(this);
    EventShowDB::LinkDevice(device, [self, device](const Response& response, int answer) {
        EventShowManager* manager = EventShowManager::instance();
        if (!self || manager == nullptr) {
            return;
        }
        const int current = manager->CurrentDevice();
        // An OK response alone is not enough: a negative answer also counts as a refusal.
        const bool linked = response.IsOk() && answer >= 0;
        if (!linked) {
            if (self->deviceSlider) {
                // With 3 held and 5 refused, the slider goes back to 3, the label follows, and the
                // method ends without a search. With 5 held and 5 refused, it goes on to search on
                // 5.
                self->deviceSlider->SetValueWithoutNotify(static_cast<float>(current));
            }
            self->UpdateSlider();
            // The number this headset holds already is its own: it keeps it and searches.
            if (current != device) {
                engine::Log::Warning(response.message);
                SetText(self->txtMessage, "Device " + std::to_string(device) +
                                              " is already in use. Select another ID");
                return;
            }
        } else {
            engine::Log::Info("Searching for players on device " + std::to_string(device));
            // Releasing the number just linked (a stored one linked again) would leave the
            // headset searching on a slot the stand can no longer assign.
            if (current != 0 && current != device) {
                // With 3 held and 5 granted, 3 is released here. The release comes after the
                // grant, so a refused change never costs the headset its old number.
                EventShowDB::UnlinkDevice(current, nullptr);
            }
        }
        manager->UpdateDevice(device);
        manager->SearchPlayers();
    });
}

std::pair<std::string, std::string> EventShowMenu::CreateDRFilter() {
    return {"Distance", "ForestDR"};
}

std::pair<std::string, std::string> EventShowMenu::CreateDubaiClassicFilter() {
    return {"Distance", "DubaiClassic17"};
}

std::pair<std::string, std::string> EventShowMenu::PrepareFilter() const {
    const EventShowManager* manager = EventShowManager::instance();
    // Without a manager the choice falls to the DR filter, as it does for every event other than
    // Dubai.
    return manager != nullptr && manager->GetCurrentEvent() == CurrentEvent::Dubai
               ? CreateDubaiClassicFilter()
               : CreateDRFilter();
}

void EventShowMenu::Open() {
    MenuBase::Open();
    const auto [type, course] = PrepareFilter();
    GetTournament(type, course);
}

void EventShowMenu::GetTournament(const std::string& type, const std::string& course) {
    engine::Ref<EventShowMenu> self(this);
    EventShowDB::GetEventTournament(
        type, course, [self](const Response& response, const TournamentDataList& list) {
            if (!self) {
                return;
            }
            if (!response.IsOk()) {
                engine::Log::Error("EventShowDB.GetEventTournament");
                return;
            }
            // Must stay ahead of the front() calls below, which are undefined on an empty list. On
            // this path and on a failed response the panel keeps what it had.
            if (list.rows.empty()) {
                engine::Log::Warning("There are no tournaments for this event");
                return;
            }
            engine::Log::Info(list.rows.front().name);
            if (self->panel) {
                self->panel->SetData(list.rows.front());
            }
        });
}

int DeviceText::IndexOf(const std::string& label) {
    const auto found = std::find(kLabels.begin(), kLabels.end(), label);
    // The position in the table doubles as the dropdown index: "None" gives 0, "Quest 1" gives 2
    // and "Stroma 10" gives 21.
    return found == kLabels.end() ? -1 : static_cast<int>(found - kLabels.begin());
}

void DeviceText::Start() {
    const std::string label = world().prefs().GetString(kNameKey, "None");
    SetText(txtDevice, label);
    const int index = IndexOf(label);
    // A stored label that is not in the table is still shown as text, but the dropdown keeps its
    // selection.
    if (deviceList && index >= 0) {
        deviceList->SetValueWithoutNotify(index);
    }
}

void DeviceText::SetDevice(const engine::Dropdown& dropdown) {
    const int index = dropdown.value();
    // Rejects an index outside the options before it is used, which also covers an empty dropdown.
    if (index < 0 || index >= static_cast<int>(dropdown.options.size())) {
        return;
    }
    // The text comes from the dropdown's own options, while Start looks it up in kLabels; the two
    // must agree for the selection to be restored.
    const std::string& label = dropdown.options[static_cast<std::size_t>(index)];
    SetText(txtDevice, label);
    world().prefs().SetString(kNameKey, label);
}

void EventsAnimation::Start() {
    if (ball) {
        rbBall_ = engine::Ref<engine::Rigidbody>(ball->GetComponent<engine::Rigidbody>());
    }
    sound_ = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
}

void EventsAnimation::OnEnable() {
    // The hole is visible just when this animation is not: hidden here, shown again in OnDisable.
    if (hole) {
        hole->SetActive(false);
    }
}

void EventsAnimation::OnDisable() {
    if (hole) {
        hole->SetActive(true);
    }
}

void EventsAnimation::SetRandom(std::shared_ptr<engine::RandomSource> random) {
    random_ = std::move(random);
}

void EventsAnimation::HitBall() {
    // Created at the first hit unless SetRandom supplied a source; passing null there brings the
    // default back at the next hit.
    if (!random_) {
        random_ = std::make_shared<engine::Random>();
    }
    const float force = random_->Range(minForce, maxForce);
    if (rbBall_ && ball) {
        // RepositionBall freezes the rotation, so it has to be released before the push or the
        // ball could not roll.
        rbBall_->SetFreezeRotation(false);
        rbBall_->AddForce(ball->transform().forward() * force, engine::ForceMode::Impulse);
    }
    if (sound_) {
        sound_->Play();
    }
}

void EventsAnimation::RepositionBall() {
    if (rbBall_) {
        rbBall_->SetFreezeRotation(true);
    }
    if (ball) {
        // Local values, so the start position is relative to the ball's parent and moves with it.
        ball->transform().SetLocalPosition(ballInitialPosition);
        ball->transform().SetLocalRotation(ballInitialRotation);
    }
}

}  // namespace Tarsel
