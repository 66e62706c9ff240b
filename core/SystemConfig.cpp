/*
 * Keeps the unit system of the run and turns a requested physics rate into the engine's fixed time
 * step. The units are read from the preferences when the registered instance is created; code that
 * stores another choice later must set `unitSystem` itself. A rate picked as text is parsed first
 * and then takes the same range check as one given as a number.
 */
#include "core/SystemConfig.h"

#include <cmath>
#include <string>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/core/NumberParse.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Tarsel {

void SystemConfig::OnCreate() {
    SingletonComponent::OnCreate();
    // Any other instance leaves the preferences unread and keeps its default units.
    if (instance() == this) {
        unitSystem = StoredUnits();
    }
}

DistanceUnits SystemConfig::UnitsOfStoredValue(std::int32_t metricSystem) {
    return metricSystem == 0 ? DistanceUnits::US : DistanceUnits::Metric;
}

DistanceUnits SystemConfig::StoredUnits() {
    return UnitsOfStoredValue(engine::World::Current().prefs().GetInt(kMetricSystemPref, 0));
}

void SystemConfig::SetFixedUpdateRate(float updatesPerSecond) {
    // Infinity is above zero but would give a step of 0, hence the second test. A rate of 50 gives
    // 0.02 seconds.
    if (!(updatesPerSecond > 0.0f) || !std::isfinite(updatesPerSecond)) {
        engine::Log::Error("Fixed update rate must be above zero: " +
                           std::to_string(updatesPerSecond));
        return;
    }
    engine::Time::SetFixedDeltaTime(1.0f / updatesPerSecond);
}

void SystemConfig::OnFixedRateUpdated(std::string_view optionText) {
    const engine::ParseResult<float> rate =
        engine::ParseFloat(optionText, engine::Culture::Current());
    if (!rate) {
        engine::Log::Error("Fixed update rate \"" + std::string(optionText) +
                           "\" is not a number: " + rate.error());
        return;
    }
    SetFixedUpdateRate(*rate);
}

}  // namespace Tarsel
