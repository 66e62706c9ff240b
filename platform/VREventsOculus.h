#pragma once

#include <functional>

#include "platform/IVREvents.h"

namespace Tarsel {

// The headset's events from the headset runtime: input focus and the recentred pose. Quit goes
// to the application's own quit (VREventsBehaviour) as in the editor: a kiosk headset must
// unlink its visitor when the app ends on the device too.
class VREventsOculus : public IVREvents {
public:
    void AddOnFocusAcquired(std::function<void()> action) override;
    void AddOnFocusLost(std::function<void()> action) override;
    void AddOnApplicationQuit(std::function<void()> action) override;
    void AddOnRecenter(std::function<void()> action) override;
};

}  // namespace Tarsel
