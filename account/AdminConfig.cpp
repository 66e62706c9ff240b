/*
 * Reads the stored advert switch from the preferences and shows it on a toggle.
 */
#include "account/AdminConfig.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/ui/Toggle.h"

namespace Tarsel {

bool AdminConfig::AdsStored() {
    // Advertisement::EnableAds stores "True" with a capital, so the comparison has to ignore case.
    // A missing key reads as "false", which shows the toggle off.
    const std::string value = engine::World::Current().prefs().GetString(kAdsKey, "false");
    constexpr std::string_view kTrue = "true";
    return value.size() == kTrue.size() &&
           std::equal(value.begin(), value.end(), kTrue.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

void AdminConfig::Start() {
    if (toggle) {
        toggle->SetIsOn(AdsStored());
    }
}

}  // namespace Tarsel
