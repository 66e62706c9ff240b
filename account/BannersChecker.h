#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace Tarsel {

class ObjectSelector;

// The sponsor banner: every 61st fixed step it asks the services which banner every player is
// shown ("fake": the default, item 0; "stroma": the sponsor's, item 1) and switches to it.
class BannersChecker : public engine::Component {
public:
    static constexpr const char* kSelectorName = "PublicitySelector";
    static constexpr const char* kDefaultBanner = "fake";
    static constexpr const char* kSponsorBanner = "stroma";
    static constexpr float kStepsPerPoll = 60.0f;
    static constexpr int kRetries = 5;

    float frames = 0.0f;

    void FixedUpdate() override;

    void BannersGet();
    // Switches the banner for every player; the services decide whether they let it.
    static void BannersSet(const std::string& value);

    // The banner's selector, looked up by name while none is kept (the banner is a part of each
    // hole's scene, so the one kept goes with its scene).
    static ObjectSelector* Selector();
    // Whether item `index` of the banner is the one shown.
    static bool IsShown(ObjectSelector& selector, int index);

private:
    void OnBanner(const std::string& reply);

    inline static engine::WorldLocal<engine::Ref<ObjectSelector>> os;
    std::string lastUnknown_;
};

}  // namespace Tarsel
