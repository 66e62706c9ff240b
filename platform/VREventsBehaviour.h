#pragma once

#include <functional>
#include <vector>

#include "core/SingletonComponent.h"

namespace Tarsel {

// The application's own focus and quit, passed on to the callers registered here. The
// application holds the focus as long as the headset runtime gives it input focus.
class VREventsBehaviour : public SingletonComponent<VREventsBehaviour> {
public:
    std::vector<std::function<void()>> onFocusAcquired;
    std::vector<std::function<void()>> onFocusLost;
    std::vector<std::function<void()>> onQuit;

    void Start() override;

    // The application's callbacks.
    void OnApplicationFocus(bool hasFocus);
    void OnApplicationQuit();
};

}  // namespace Tarsel
