#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Toggle;
}

namespace Tarsel {

// The administrator's advert switch: shows the stored "Ads" choice when it starts (its toggle
// is bound to Advertisement::EnableAds, which stores it).
class AdminConfig : public engine::Component {
public:
    static constexpr const char* kAdsKey = "Ads";

    engine::Ref<engine::Toggle> toggle;

    void Start() override;

    // True for "true" in any letter case.
    static bool AdsStored();
};

}  // namespace Tarsel
