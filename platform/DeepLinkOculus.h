#pragma once

#include "platform/IDeepLink.h"

namespace Tarsel::Platform {

// The headset's launch link: read from the launch details each time the platform announces a
// changed launch intent.
class DeepLinkOculus : public IDeepLink {
public:
    void RetrieveLinkData(LinkCallback onCompleted) override;
};

}  // namespace Tarsel::Platform
