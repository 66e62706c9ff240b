#pragma once

#include <cstdint>
#include <string_view>

#include "core/DistanceUnits.h"
#include "core/SingletonComponent.h"

namespace Tarsel {

// Settings of the whole run: the unit system that distances are shown in and the fixed
// physics rate.
class SystemConfig : public SingletonComponent<SystemConfig> {
public:
    static constexpr const char* kMetricSystemPref = "metricSystem";

    DistanceUnits unitSystem = DistanceUnits::US;

    // The registered instance takes the stored choice at once, so that nothing shown before the
    // settings screen starts uses the wrong units.
    void OnCreate() override;

    // The unit system of a stored "metricSystem" value: 0 is yards, anything else metres.
    static DistanceUnits UnitsOfStoredValue(std::int32_t metricSystem);
    // The stored choice; US when nothing is stored.
    static DistanceUnits StoredUnits();

    // Fixed physics step of 1 / `updatesPerSecond` seconds; a rate that is not above zero is
    // refused with an error.
    void SetFixedUpdateRate(float updatesPerSecond);
    // The same with the number of a selector's current option text, read in the device's
    // number format.
    void OnFixedRateUpdated(std::string_view optionText);
};

}  // namespace Tarsel
