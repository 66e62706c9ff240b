#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/IDeepLink.h"

namespace Tarsel::Platform {

// The facade of the launch link over the implementation installed at start-up. `API` and
// `Link` keep the last well-formed link of the run.
class DeepLink {
public:
    static void SetImpl(std::unique_ptr<IDeepLink> impl);
    static IDeepLink* impl();

    static const std::string& API();
    static const std::string& Link();

    // `onFinished(true)` once a link of exactly an API name and a link text joined by '.' has
    // arrived and passed the field checks; false for every other answer. On the headset it may
    // run once per launch-intent notification.
    static void GetLink(std::function<void(bool)> onFinished);
};

}  // namespace Tarsel::Platform
