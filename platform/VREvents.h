#pragma once

#include <functional>
#include <memory>

#include "platform/IVREvents.h"

namespace Tarsel {

// The facade of the headset's events over the implementation installed at start-up; before
// one is installed registrations are dropped.
class VREvents {
public:
    static void SetImpl(std::unique_ptr<IVREvents> impl);
    static IVREvents* impl();

    static void AddOnFocusAcquired(std::function<void()> action);
    static void AddOnFocusLost(std::function<void()> action);
    static void AddOnApplicationQuit(std::function<void()> action);
    static void AddOnRecenter(std::function<void()> action);
};

}  // namespace Tarsel
