#pragma once

#include "core/SingletonComponent.h"

namespace Tarsel {

// The trade-show kiosk: a device set up for a stand plays one visitor's game after another.
// Only the kiosk switch lives here so far; the device link and the player search are to come.
class EventShowManager : public SingletonComponent<EventShowManager> {
public:
    // Scene value: this build runs as a kiosk.
    bool isEventShow = false;

    bool IsEventShow() const { return isEventShow; }
    // True when the running build is a kiosk.
    static bool Active() {
        const EventShowManager* manager = instance();
        return manager != nullptr && manager->isEventShow;
    }
};

}  // namespace Tarsel
