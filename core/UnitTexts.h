#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

// Puts a value in internal units, converted to the chosen unit system, with its translated unit
// word into the rich-text label of its object, in place of the placeholder "{index}" of the
// label's text. Built when the component starts and whenever a precision is set; a label that no
// longer holds its placeholder is left as it is.
class UnitTexts : public engine::Component {
public:
    ENGINE_NESTED_ENUM(Units, "Tarsel.UnitTexts.Units", Distance = 0, Speed = 1, Heigh = 2)
    ENGINE_NESTED_ENUM(Display, "Tarsel.UnitTexts.Display", Short = 0, Normal = 1)
    ENGINE_NESTED_ENUM(UsPrecision, "Tarsel.UnitTexts.UsPrecision", Inches = 0, Feet = 1, Yards = 2)
    ENGINE_NESTED_ENUM(MetricPrecision, "Tarsel.UnitTexts.MetricPrecision", Centimeters = 0,
                       Meters = 1)

    Units units = Units::Distance;
    Display display = Display::Short;
    // Only the unit word follows the precision; a distance is always converted to metres or
    // yards.
    UsPrecision usPrecision = UsPrecision::Inches;
    MetricPrecision metricPrecision = MetricPrecision::Centimeters;
    // The number without its unit word.
    bool convertOnly = false;
    // The unit word without a number.
    bool unitsOnly = false;
    // The placeholder's number; below 0 the label shows the unit word alone.
    int index = -1;
    // In internal units.
    float value = 0.0f;
    std::string format = "{0:0}";
    // The label of the same object (found when first needed if not set).
    engine::Ref<engine::RichText> textComponent;

    void Start() override;

    void SetUSPrecision(UsPrecision precision);
    void SetMetricPrecision(MetricPrecision precision);
    // Builds the text again.
    void GetText();

    // The unit word before translation.
    std::string UnitWord() const;

private:
    engine::RichText* Label();
};

}  // namespace Tarsel
