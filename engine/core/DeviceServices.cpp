/*
 * Answers reachability and permission queries from one DeviceState per world, so whatever is set
 * through state() shows in the next query.
 */
#include "engine/core/DeviceServices.h"

#include "engine/core/World.h"

namespace engine {

namespace {
WorldLocal<DeviceState> device;
}

DeviceState& DeviceServices::state() {
    return *device;
}

bool DeviceServices::InternetReachable() {
    return device->internetReachable;
}

bool DeviceServices::HasUserAuthorizedPermission(const std::string& permission) {
    return device->granted.count(permission) != 0;
}

void DeviceServices::RequestUserPermission(const std::string& permission) {
    DeviceState& s = *device;
    // Recorded whether or not it is granted, repeats included.
    s.requested.push_back(permission);
    if (s.grantOnRequest) {
        s.granted.insert(permission);
    }
}

}  // namespace engine
