/*
 * Builds the kiosk's screens under one "EventShow" object and hands the address of each part to
 * the EventShowManager, which is what drives them afterwards. The device menu, the search, the
 * event menu, the message and the stand animation all start inactive, while the root, its title
 * and the device label stay active. Input travels the other way: buttons call member functions of
 * the manager or the device menu, and the slider and dropdown go through listeners holding checked
 * references.
 */
#include "scenes/KioskScreens.h"

#include <string>

#include "competition/TournamentEventShowPanel.h"
#include "competition/TournamentMenu.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "platform/MenuBase.h"
#include "platform/MenuMessage.h"
#include "scenes/MenuParts.h"
#include "scenes/SceneSettings.h"
#include "social/EventShowManager.h"
#include "social/EventShowMenus.h"

namespace Tarsel::Scenes {

namespace {

using MenuParts::Child;
using MenuParts::OnClick;
using MenuParts::Text;

// The slider gives whole numbers from 1 to 99, so a device number of 0 cannot be chosen with it.
DeviceMenu& BuildDeviceMenu(engine::SceneObject& canvas) {
    engine::SceneObject& object = Child(canvas, "MenuDevice");
    auto& menu = object.AddComponent<DeviceMenu>();
    auto& slider = Child(object, "DeviceSlider").AddComponent<engine::Slider>();
    slider.minValue = 1.0f;
    slider.maxValue = 99.0f;
    slider.wholeNumbers = true;
    menu.deviceSlider = &slider;
    // The listener captures a Ref and tests it on each change, so a change that arrives when the
    // menu is gone does nothing. The new value is not passed on: the menu has its own pointer to
    // the slider.
    engine::Ref<DeviceMenu> ref(&menu);
    slider.onValueChanged.AddListener([ref](float) {
        if (ref) {
            ref->UpdateSlider();
        }
    });
    menu.txtSliderValue = &Text(object, "SliderValue");
    menu.txtMessage = &Text(object, "Message");
    OnClick(object, "ButtonLink", menu, &DeviceMenu::LinkDevice);
    object.SetActive(false);
    return menu;
}

void BuildDeviceLabel(engine::SceneObject& parent) {
    engine::SceneObject& object = Child(parent, "DeviceLabel");
    auto& label = object.AddComponent<DeviceText>();
    auto& dropdown = Child(object, "DeviceList").AddComponent<engine::Dropdown>();
    // The options are copied from kLabels in order, so a position in the dropdown is also a
    // position in that table; reordering one alone would mismatch them.
    dropdown.options.assign(DeviceText::kLabels.begin(), DeviceText::kLabels.end());
    label.deviceList = &dropdown;
    label.txtDevice = &Text(object, "Label");
    engine::Ref<DeviceText> ref(&label);
    engine::Ref<engine::Dropdown> list(&dropdown);
    // The index is ignored because SetDevice is given the dropdown itself. Both references are
    // tested, since the label and the list are separate objects.
    dropdown.onValueChanged.AddListener([ref, list](int) {
        if (ref && list) {
            ref->SetDevice(*list);
        }
    });
}

// The ball's local pose is recorded as soon as it is created, before physics can move it, so the
// animation knows its starting place. The hole hangs from the parent, not from the animation's
// object, and therefore is not hidden along with it.
void BuildStandAnimation(engine::SceneObject& parent) {
    engine::SceneObject& object = Child(parent, "EventsAnimation");
    object.AddComponent<engine::AudioSource>();
    engine::SceneObject& ball = Child(object, "Ball");
    ball.AddComponent<engine::Rigidbody>().SetFreezeRotation(true);
    auto& animation = object.AddComponent<EventsAnimation>();
    animation.ball = &ball;
    animation.ballInitialPosition = ball.transform().localPosition();
    animation.ballInitialRotation = ball.transform().localRotation();
    animation.hole = &Child(parent, "Hole");
    // The animation plays only while the stand shows it.
    object.SetActive(false);
}

}  // namespace

void BuildKioskScreens(engine::SceneObject& canvas, EventShowManager& kiosk,
                       TournamentMenu& tournaments) {
    // The program's switch; the scene's own value stands otherwise.
    if (SceneSettings::Current().eventShow) {
        kiosk.isEventShow = true;
    }
    engine::SceneObject& root = Child(canvas, "EventShow");
    kiosk.txtEvent = &Text(root, "EventTitle");
    kiosk.deviceMenu = &BuildDeviceMenu(root);

    engine::SceneObject& search = Child(root, "MenuSearch");
    // The search screen is a plain MenuBase; its texts and its button are bound to the manager
    // instead.
    kiosk.searchMenu = &search.AddComponent<MenuBase>();
    kiosk.txtWelcome = &Text(search, "Welcome");
    kiosk.txtDeviceValue = &Text(search, "DeviceValue");
    OnClick(search, "ButtonSwitchDevice", kiosk, &EventShowManager::SwitchDevice);
    search.SetActive(false);

    engine::SceneObject& eventObject = Child(root, "MenuEventShow");
    auto& eventMenu = eventObject.AddComponent<EventShowMenu>();
    engine::SceneObject& panelObject = Child(eventObject, "Tournament");
    auto& panel = panelObject.AddComponent<TournamentEventShowPanel>();
    panel.txtName = &Text(panelObject, "Name");
    panel.txtStartDate = &Text(panelObject, "StartDate");
    panel.txtEndDate = &Text(panelObject, "EndDate");
    panel.txtPlay = &Text(panelObject, "Play");
    panel.btnPlay = &MenuParts::Button(panelObject, "ButtonPlay");
    panel.menu = &tournaments;
    eventMenu.panel = &panel;
    // The menu and the manager both point at this same object, so switching it on or off through
    // one shows for the other. It keeps its own active flag and is hidden at first only because
    // its parent is.
    eventMenu.tournaments = &panelObject;
    kiosk.tournament = &panelObject;
    kiosk.eventShowMenu = &eventMenu;
    eventObject.SetActive(false);

    // Needs no SetActive here, as MenuParts::Message returns its screen already hidden.
    kiosk.messageScreen = &MenuParts::Message(root, "MenuEventMessage");

    BuildDeviceLabel(root);
    BuildStandAnimation(root);
}

}  // namespace Tarsel::Scenes
