#pragma once

#include <set>
#include <string>
#include <vector>

namespace engine {

// The device's network reachability and run-time permissions (the microphone's, for voice), as
// state of the current world: the headset's system answers on a device, tests and headless runs
// set them.
struct DeviceState {
    bool internetReachable = true;
    std::set<std::string> granted;
    // Every permission asked for, in order; the system's dialog answers later, if ever.
    std::vector<std::string> requested;
    // Whether the system grants what is asked for.
    bool grantOnRequest = false;
};

class DeviceServices {
public:
    static DeviceState& state();
    static bool InternetReachable();
    static bool HasUserAuthorizedPermission(const std::string& permission);
    static void RequestUserPermission(const std::string& permission);
};

}  // namespace engine
