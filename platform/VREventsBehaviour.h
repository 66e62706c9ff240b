#pragma once

#include <functional>
#include <vector>

#include "core/SingletonComponent.h"

namespace Tarsel {

// The application's own focus and quit, as the development editor sees them, passed on to the
// callers registered here.
class VREventsBehaviour : public SingletonComponent<VREventsBehaviour> {
public:
    std::vector<std::function<void()>> onFocusAcquired;
    std::vector<std::function<void()>> onFocusLost;
    std::vector<std::function<void()>> onQuit;

    // The application's callbacks.
    void OnApplicationFocus(bool hasFocus);
    void OnApplicationQuit();
};

}  // namespace Tarsel
