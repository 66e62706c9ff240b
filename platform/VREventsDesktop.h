#pragma once

#include "platform/IVREvents.h"

namespace Tarsel {

// The development editor's events: the application's focus and quit through VREventsBehaviour.
// A recentre never happens there; its registration is accepted and never called.
class VREventsDesktop : public IVREvents {
public:
    void AddOnFocusAcquired(std::function<void()> action) override;
    void AddOnFocusLost(std::function<void()> action) override;
    void AddOnApplicationQuit(std::function<void()> action) override;
    void AddOnRecenter(std::function<void()> action) override;
};

}  // namespace Tarsel
