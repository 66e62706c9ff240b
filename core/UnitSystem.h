#pragma once

#include <string>
#include <utility>

#include "core/DistanceFormat.h"
#include "core/DistanceUnits.h"

namespace Tarsel {

// Conversions from the game's internal units (metres, metres per second, degrees Celsius) to
// the chosen unit system, its unit words, and the distance formatter. Only what is shown is
// converted: rules, thresholds and scores compare metres whatever the player has chosen.
// "US" below means SystemConfig's unit system is US; with no SystemConfig it is US as well.
class UnitSystem {
public:
    static constexpr float metersToMiles = 0.0006213728f;
    static constexpr float milesToMeters = 1609.34f;
    static constexpr float metersSecondToMph = 2.2369418f;
    static constexpr float mphToMetersSecond = 0.4470389f;
    static constexpr float metersSecondToKmh = 3.6f;
    static constexpr float kmhToMetersSecond = 0.2777778f;
    static constexpr float metersToYards = 1.09361f;
    static constexpr float yardsToMeters = 0.9144027f;
    static constexpr float yardsToInches = 36.0f;
    static constexpr float InchesToYards = 0.027777778f;
    static constexpr float metersToFeet = 3.28084f;
    static constexpr float feetToMeters = 0.3048f;
    static constexpr float YardsToFeet = 3.0f;
    static constexpr float feetToYards = 0.33333334f;
    static constexpr float inchesToCentimeters = 2.54f;
    static constexpr float centimetersToInches = 0.39370078f;
    static constexpr float RPMToRadS = 0.10471976f;
    static constexpr float RadSToRPM = 9.549296f;

    // Whole main units and the rest in sub-units.
    using Split = std::pair<int, int>;

    static DistanceUnits Current();
    static bool IsUS() { return Current() == DistanceUnits::US; }

    static float CelsiusToKelvin(float t) { return t + 273.15f; }
    static float KelvinToCelsius(float t) { return t - 273.15f; }

    // Metres per second to mph or km/h, and back.
    static float FromSystemSpeedUnits(float u);
    static float ToSystemSpeedUnits(float u);
    // Metres to feet or metres, and back.
    static float FromSystemHeightUnits(float u);
    static float ToSystemHeightUnits(float u);
    // Metres to yards or metres, and back.
    static float FromSystemDistanceUnits(float u);
    static float ToSystemDistanceUnits(float u);
    static float FromMetersToInches(float u);
    static float FromMetersToInchesOrCentimeters(float u);
    // Sub-units in one main unit: inches in a yard or centimetres in a metre.
    static float MainToFirstPrecision(float n);
    // Feet in a yard or centimetres in a metre.
    static float MainToSecondPrecision(float n);

    // (whole units, rest in sub-units rounded half to even). A rest that rounds up to a whole
    // unit is carried into it: 1.999 m is (2, 0), never (1, 100).
    static Split ToMetersCentimeters(float u);
    static Split ToYardsInches(float u);
    // `u` in yards.
    static Split ToFeetInches(float u);
    static Split DescomposePrecision(float u, bool useFeet);

    // `distance` already in display units (FromSystemDistanceUnits); numbers in the device's
    // culture, unit words translated.
    static std::string FormatDistance(float distance, DistanceFormat format);

    // Untranslated unit words; callers translate them.
    static std::string GetSpeedUnits();
    static std::string GetStringYdOrMShort();
    static std::string GetStringYdOrMLong();
    static std::string GetStringInOrCmShort();
    static std::string GetStringFeetOrMShort();
    static std::string GetStringFeetOrMLong();

    // A colour channel 0..1 as 0..255, truncated.
    static int ToRGBBase255(float x);
};

}  // namespace Tarsel
