#pragma once

#include <string>

#include "platform/IDeepLink.h"

namespace Tarsel::Platform {

// The development launch link: the test link given, answered at once.
class DeepLinkDummy : public IDeepLink {
public:
    DeepLinkDummy() = default;
    DeepLinkDummy(std::string api, std::string link)
        : testAPI(std::move(api)), testLink(std::move(link)) {}

    void RetrieveLinkData(LinkCallback onCompleted) override;

    std::string testAPI;
    std::string testLink;
};

}  // namespace Tarsel::Platform
