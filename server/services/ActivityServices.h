#pragma once

namespace golfserver {

class ServiceRegistry;

// Usage events the game reports ("eventRegister") and the feed of what players did lately
// ("activity/getActivity"): achievements earned and games won against a friend.
class ActivityServices {
public:
    // The newest entries the feed lists.
    static constexpr int kFeedSize = 30;

    static void Register(ServiceRegistry& registry);
};

}  // namespace golfserver
