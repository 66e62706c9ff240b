#pragma once

#include <string>

#include "core/SingletonComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "platform/MenuBase.h"
#include "platform/MenuMessage.h"
#include "social/EventShowMenus.h"

namespace engine {
class RichText;
class SceneObject;
}  // namespace engine

namespace Tarsel {

enum class CurrentEvent { SouthAfrica = 0, Dubai = 1 };

// The trade-show kiosk: the headset links a numbered device slot, waits for the player the
// stand's staff assign to it, logs him in, offers the event's tournament and, after his game,
// waits for the next visitor.
class EventShowManager : public SingletonComponent<EventShowManager> {
public:
    static constexpr float kFirstSearchSeconds = 15.0f;
    static constexpr float kSearchSeconds = 5.0f;
    static constexpr const char* kDeviceKey = "EventShowDevice";

    // Scene values: this build runs as a kiosk, and for which event.
    bool isEventShow = false;
    CurrentEvent currentEvent = CurrentEvent::SouthAfrica;

    std::string dubaiTextTitle = "Dubai 2022";
    std::string southAfricaTextTitle = "South Africa 2022";
    engine::Ref<engine::RichText> txtDeviceValue;
    engine::Ref<engine::RichText> txtWelcome;
    engine::Ref<engine::RichText> txtEvent;
    engine::Ref<DeviceMenu> deviceMenu;
    engine::Ref<MenuBase> searchMenu;
    engine::Ref<EventShowMenu> eventShowMenu;
    engine::Ref<MenuMessage> messageScreen;
    engine::Ref<engine::SceneObject> tournament;

    bool IsEventShow() const { return isEventShow; }
    CurrentEvent GetCurrentEvent() const { return currentEvent; }
    int CurrentDevice() const { return currentDevice_; }
    bool Searching() const { return !searchRoutine_.isDone(); }
    // True when the running build is a kiosk.
    static bool Active() {
        const EventShowManager* manager = instance();
        return manager != nullptr && manager->isEventShow;
    }

    // Run by the version gate in place of the version check.
    void Configure();
    void InitializePlayerSession();
    // The visitor's game is over: the device no longer holds him.
    void UnlinkPlayer();
    // Back in the main menu: the platform user is logged out and the next visitor awaited.
    void FinishPlayerSession();
    void SearchPlayers();
    void SwitchDevice();
    void UpdateDevice(int device);
    void ShowError(const std::string& code, const std::string& message, const std::string& details);
    void OnQuit();

private:
    engine::Routine SearchRoutine();
    void RestartSearch();
    void StopSearch();
    void OpenMenu(MenuBase& menu, bool closeCurrent);
    void SetWelcome(const std::string& text);

    int currentDevice_ = 0;
    bool wait_ = false;
    engine::RoutineHandle searchRoutine_;
    // Counts the searches started and stopped: a reply to an ask of an earlier search (one that
    // came late, after the next visitor's search had begun) names the visitor of before.
    int searchRound_ = 0;
};

}  // namespace Tarsel
