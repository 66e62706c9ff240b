#pragma once

#include <functional>
#include <string>

#include "platform/Message.h"

namespace Tarsel::Platform {

// The link the app was launched through, as "api.message".
class IDeepLink {
public:
    using LinkCallback = std::function<void(const Message<std::string>&)>;

    virtual ~IDeepLink() = default;
    virtual void RetrieveLinkData(LinkCallback onCompleted) = 0;
};

}  // namespace Tarsel::Platform
