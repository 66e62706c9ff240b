#pragma once

#include <functional>

namespace Tarsel {

// The headset's events: input focus gained and lost (the system menu takes it), application
// quit and a recentred pose. Registrations cannot be removed.
class IVREvents {
public:
    virtual ~IVREvents() = default;
    virtual void AddOnFocusAcquired(std::function<void()> action) = 0;
    virtual void AddOnFocusLost(std::function<void()> action) = 0;
    virtual void AddOnApplicationQuit(std::function<void()> action) = 0;
    virtual void AddOnRecenter(std::function<void()> action) = 0;
};

}  // namespace Tarsel
