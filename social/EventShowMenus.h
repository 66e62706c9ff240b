#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "competition/TournamentEventShowPanel.h"
#include "competition/TournamentHolePanel.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "platform/MenuBase.h"

namespace engine {
class AudioSource;
class Dropdown;
class RandomSource;
class RichText;
class Rigidbody;
class SceneObject;
class Slider;
}  // namespace engine

namespace Tarsel {

// The kiosk's choice of device number; a stored number is linked again at once.
class DeviceMenu : public MenuBase {
public:
    engine::Ref<engine::Slider> deviceSlider;
    engine::Ref<engine::RichText> txtSliderValue;
    engine::Ref<engine::RichText> txtMessage;

    void Open() override;
    // The button: links the slider's number.
    void LinkDevice();
    void UpdateSlider();
};

// The event's tournament, offered to the visitor once he is logged in.
class EventShowMenu : public MenuBase {
public:
    engine::Ref<TournamentEventShowPanel> panel;
    engine::Ref<TournamentHolePanel> tournamentHolePanelTemplate;
    engine::Ref<engine::SceneObject> tournaments;

    void Open() override;
    // The event's score type and course.
    std::pair<std::string, std::string> PrepareFilter() const;
    static std::pair<std::string, std::string> CreateDRFilter();
    static std::pair<std::string, std::string> CreateDubaiClassicFilter();
    void GetTournament(const std::string& type, const std::string& course);
};

// A free label for the headset, kept in the preferences.
class DeviceText : public engine::Component {
public:
    static constexpr const char* kNameKey = "DeviceName";
    // The dropdown's options, in this order.
    static constexpr std::array<const char*, 22> kLabels = {
        "None",     "Disabled", "Quest 1",  "Quest 2",  "Quest 3",  "Quest 4",
        "Quest 5",  "Quest 6",  "Quest 7",  "Quest 8",  "Quest 9",  "Quest 10",
        "Stroma 1", "Stroma 2", "Stroma 3", "Stroma 4", "Stroma 5", "Stroma 6",
        "Stroma 7", "Stroma 8", "Stroma 9", "Stroma 10"};

    engine::Ref<engine::Dropdown> deviceList;
    engine::Ref<engine::RichText> txtDevice;

    // The index of a label in the table; -1 for one not in it.
    static int IndexOf(const std::string& label);

    void Start() override;
    void SetDevice(const engine::Dropdown& dropdown);
};

// The stand's little ball-hit animation.
class EventsAnimation : public engine::Component {
public:
    engine::Ref<engine::SceneObject> hole;
    engine::Vector3 ballInitialPosition;
    engine::Quaternion ballInitialRotation;
    // The ball's object; its transform is the one moved.
    engine::Ref<engine::SceneObject> ball;
    float minForce = 6.5f;
    float maxForce = 10.5f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void HitBall();
    void RepositionBall();
    // The force's draw; the animation's own generator by default.
    void SetRandom(std::shared_ptr<engine::RandomSource> random);

private:
    engine::Ref<engine::Rigidbody> rbBall_;
    engine::Ref<engine::AudioSource> sound_;
    std::shared_ptr<engine::RandomSource> random_;
};

}  // namespace Tarsel
