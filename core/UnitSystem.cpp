/*
 * Converts between internal metric values and the units shown to the player, and builds distance
 * texts from shown values. Nearly every conversion asks for the current unit system at the moment
 * of the call, so a change of setting affects the next call but not numbers or texts already made.
 * The splitting and formatting methods expect values already converted to yards or metres; passing
 * metres while US units are chosen would label them as yards.
 */
#include "core/UnitSystem.h"

#include <cmath>

#include "core/LocalizationManager.h"
#include "core/SystemConfig.h"
#include "engine/core/Format.h"
#include "engine/math/Mathf.h"

namespace Tarsel {

namespace {

// Rounds towards zero on both sides: 1.7 gives 1 and -1.7 gives -1.
int TruncateToInt(float f) {
    return f >= 0.0f ? engine::Mathf::FloorToInt(f) : engine::Mathf::CeilToInt(f);
}

// Whole units of `u` and the rest in sub-units, half to even; a rest that reaches a whole unit
// becomes one.
UnitSystem::Split SplitUnits(float u, int subUnits) {
    // Beyond the range of whole units (a runaway value, infinity) there is no rest to show, and
    // a carry would overflow.
    if (!(std::fabs(u) < 2147483520.0f)) {
        // The negated comparison sends NaN here as well.
        return {TruncateToInt(u), 0};
    }
    // Truncating towards zero gives both parts the same sign: -1.25 m splits into -1 and -25 cm,
    // not -2 and 75.
    int whole = TruncateToInt(u);
    int rest =
        engine::Mathf::RoundToInt((u - static_cast<float>(whole)) * static_cast<float>(subUnits));
    // 2.99 yards leaves 0.99 * 36 = 35.64, which rounds to 36 inches and is carried to give (3,
    // 0). The branch below does the same for negative values, giving (-3, 0) for -2.99.
    if (rest >= subUnits) {
        ++whole;
        rest -= subUnits;
    } else if (rest <= -subUnits) {
        --whole;
        rest += subUnits;
    }
    return {whole, rest};
}

}  // namespace

DistanceUnits UnitSystem::Current() {
    const SystemConfig* config = SystemConfig::instance();
    return config != nullptr ? config->unitSystem : DistanceUnits::US;
}

// 10 m/s becomes about 22.4 mph or 36 km/h.
float UnitSystem::FromSystemSpeedUnits(float u) {
    return IsUS() ? u * metersSecondToMph : u * metersSecondToKmh;
}

float UnitSystem::ToSystemSpeedUnits(float u) {
    return IsUS() ? u * mphToMetersSecond : u * kmhToMetersSecond;
}

// Heights use feet where distances use yards, so the two conversions cannot stand in for each
// other: 2 m is about 6.56 ft but 2.19 yd.
float UnitSystem::FromSystemHeightUnits(float u) {
    return IsUS() ? u * metersToFeet : u;
}

float UnitSystem::ToSystemHeightUnits(float u) {
    return IsUS() ? u * feetToMeters : u;
}

float UnitSystem::FromSystemDistanceUnits(float u) {
    return IsUS() ? u * metersToYards : u;
}

// The factor is the reciprocal of `metersToYards`, so a shown distance converts back to its metres
// up to float rounding.
float UnitSystem::ToSystemDistanceUnits(float u) {
    return IsUS() ? u * yardsToMeters : u;
}

float UnitSystem::FromMetersToInches(float u) {
    return u * 100.0f * centimetersToInches;
}

float UnitSystem::FromMetersToInchesOrCentimeters(float u) {
    const float centimeters = u * 100.0f;
    return IsUS() ? centimeters * centimetersToInches : centimeters;
}

// Takes a value in main units, not metres in both systems: 2 means 72 inches from yards or 200
// centimetres from metres.
float UnitSystem::MainToFirstPrecision(float n) {
    return IsUS() ? n * yardsToInches : n * 100.0f;
}

float UnitSystem::MainToSecondPrecision(float n) {
    return IsUS() ? n * YardsToFeet : n * 100.0f;
}

UnitSystem::Split UnitSystem::ToMetersCentimeters(float u) {
    return SplitUnits(u, 100);
}

UnitSystem::Split UnitSystem::ToYardsInches(float u) {
    return SplitUnits(u, 36);
}

// 1.5 yards is 4.5 feet and splits into (4, 6).
UnitSystem::Split UnitSystem::ToFeetInches(float u) {
    return SplitUnits(u * YardsToFeet, 12);
}

// `useFeet` matters in US units only; metric values are split into metres and centimetres either
// way.
UnitSystem::Split UnitSystem::DescomposePrecision(float u, bool useFeet) {
    if (IsUS()) {
        return useFeet ? ToFeetInches(u) : ToYardsInches(u);
    }
    return ToMetersCentimeters(u);
}

std::string UnitSystem::FormatDistance(float distance, DistanceFormat format) {
    const bool us = IsUS();
    const std::string mainWord = LocalizationManager::TranslateText(us ? "yd" : "m", false);
    const std::string subWord = LocalizationManager::TranslateText(us ? "in" : "cm", false);
    const int factor = us ? 36 : 100;
    const int rounded = engine::Mathf::RoundToInt(distance);

    switch (format) {
        case DistanceFormat::_000:
            return engine::Format("{0:D3}", rounded);
        case DistanceFormat::_0u:
            // A distance strictly between 0 and 1 is shown in sub-units, so 0.5 reads 18 in or 50
            // cm instead of a rounded main unit. Zero and negative values take the main unit
            // below.
            if (distance > 0.0f && distance < 1.0f) {
                const int sub = TruncateToInt(static_cast<float>(factor) * distance);
                // A product that reaches the full factor is shown as one main unit, not as 36 in
                // or 100 cm.
                if (sub == factor) {
                    return engine::Format("{0} {1}", 1, mainWord);
                }
                return engine::Format("{0} {1}", sub, subWord);
            }
            return engine::Format("{0} {1}", rounded, mainWord);
        case DistanceFormat::_0u1:
            return engine::Format("{0} {1}", rounded, mainWord);
        // The rest is cut off here, unlike in SplitUnits, so it cannot reach a full unit by
        // rounding up: 1.999 m shows 1 m and 99 cm.
        case DistanceFormat::_0u0v: {
            const int whole = engine::Mathf::FloorToInt(distance);
            const int sub =
                TruncateToInt((distance - static_cast<float>(whole)) * static_cast<float>(factor));
            return engine::Format("{0} {1}, {2} {3}", whole, mainWord, sub, subWord);
        }
        case DistanceFormat::_0f:
            return engine::Format("{0:0.00}", distance);
        case DistanceFormat::_0u2:
            // The sub-units come from the rounded main units, so 2.4 m shows 200 cm. The product
            // is widened because a large rounded distance times the factor can exceed an int.
            return engine::Format("{0} {1}", static_cast<long long>(factor) * rounded, subWord);
        default:
            return engine::Format("{0:D2}", rounded);
    }
}

std::string UnitSystem::GetSpeedUnits() {
    return IsUS() ? "mph" : "kmh";
}

std::string UnitSystem::GetStringYdOrMShort() {
    return IsUS() ? "yd" : "m";
}

std::string UnitSystem::GetStringYdOrMLong() {
    return IsUS() ? "yards" : "meters";
}

std::string UnitSystem::GetStringInOrCmShort() {
    return IsUS() ? "in" : "cm";
}

std::string UnitSystem::GetStringFeetOrMShort() {
    return IsUS() ? "ft" : "m";
}

std::string UnitSystem::GetStringFeetOrMLong() {
    return IsUS() ? "feet" : "meters";
}

// 0.5 gives 127.5 and so 127. Nothing is clamped, so the caller keeps `x` within 0 to 1.
int UnitSystem::ToRGBBase255(float x) {
    return TruncateToInt(x * 255.0f);
}

}  // namespace Tarsel
