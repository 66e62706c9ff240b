/*
 * Flips between two banners: if selector entry 1 is shown, it selects 0 and sets the default
 * banner, otherwise it selects 1 and sets the sponsor banner.
 */
#include "account/DebugPublicity.h"

#include "account/BannersChecker.h"
#include "platform/ObjectSelector.h"

namespace Tarsel {

void DebugPublicity::SwitchPublicity() {
    ObjectSelector* selector = BannersChecker::Selector();
    if (selector == nullptr) {
        return;
    }
    if (BannersChecker::IsShown(*selector, 1)) {
        selector->Select(0);
        BannersChecker::BannersSet(BannersChecker::kDefaultBanner);
    } else {
        selector->Select(1);
        BannersChecker::BannersSet(BannersChecker::kSponsorBanner);
    }
}

}  // namespace Tarsel
