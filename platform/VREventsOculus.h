#pragma once

#include <functional>
#include <vector>

#include "platform/IVREvents.h"

namespace Tarsel {

// The headset's events from the headset runtime: input focus and the recentred pose. Quit
// actions are kept and run by RunQuit, which the app calls when it ends: a kiosk headset must
// unlink its visitor then, on the device as in the editor.
class VREventsOculus : public IVREvents {
public:
    void AddOnFocusAcquired(std::function<void()> action) override;
    void AddOnFocusLost(std::function<void()> action) override;
    void AddOnApplicationQuit(std::function<void()> action) override;
    void AddOnRecenter(std::function<void()> action) override;

    void RunQuit();

private:
    std::vector<std::function<void()>> onQuit_;
};

}  // namespace Tarsel
