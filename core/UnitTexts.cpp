/*
 * Writes a unit word, a converted number or both into a rich-text label. GetText is the one place
 * that builds the text: it finds the label, translates the unit word, converts the value and then
 * either replaces the whole text or fills one numbered placeholder. The unit system is read on
 * each build, so a label already built keeps its old units until GetText runs again.
 */
#include "core/UnitTexts.h"

#include "core/LocalizationManager.h"
#include "core/UnitSystem.h"
#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"

namespace Tarsel {

namespace {

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    std::size_t at = 0;
    while ((at = text.find(what, at)) != std::string::npos) {
        text.replace(at, what.size(), with);
        // Skips past the inserted text, so a replacement that contains `what` is not searched
        // again and the loop ends. `what` must not be empty, as an empty string is found at every
        // position.
        at += with.size();
    }
}

const char* Word(UnitTexts::Display display, const char* shortWord, const char* longWord) {
    switch (display) {
        case UnitTexts::Display::Short:
            return shortWord;
        case UnitTexts::Display::Normal:
            return longWord;
    }
    // Reached only by a value outside the enum, such as a bad number in scene data.
    return "";
}

}  // namespace

void UnitTexts::Start() {
    GetText();
}

void UnitTexts::SetUSPrecision(UsPrecision precision) {
    usPrecision = precision;
    GetText();
}

void UnitTexts::SetMetricPrecision(MetricPrecision precision) {
    metricPrecision = precision;
    GetText();
}

// The label found is remembered for later calls. The result is null when none was set and the
// object has none.
engine::RichText* UnitTexts::Label() {
    if (!textComponent) {
        if (auto* own = GetComponent<engine::RichText>()) {
            textComponent = own;
        }
    }
    return textComponent.get();
}

std::string UnitTexts::UnitWord() const {
    const bool us = UnitSystem::IsUS();
    switch (units) {
        case Units::Distance:
            // Each system reads its own precision field, so changing the one not in use leaves the
            // word as it was.
            if (us) {
                switch (usPrecision) {
                    case UsPrecision::Yards:
                        return Word(display, "yd", "yards");
                    case UsPrecision::Feet:
                        return Word(display, "ft", "feet");
                    case UsPrecision::Inches:
                        return Word(display, "in", "inches");
                }
                return "";
            }
            switch (metricPrecision) {
                case MetricPrecision::Meters:
                    return Word(display, "m", "meters");
                case MetricPrecision::Centimeters:
                    return Word(display, "cm", "centimeters");
            }
            return "";
        case Units::Speed:
            // Speed has a single form and ignores `display`.
            return us ? "mph" : "kmh";
        case Units::Heigh:
            return us ? Word(display, "ft", "feet") : Word(display, "m", "meters");
    }
    return "";
}

void UnitTexts::GetText() {
    engine::RichText* label = Label();
    if (label == nullptr) {
        return;
    }
    const std::string word = LocalizationManager::TranslateText(UnitWord(), false);
    // No placeholder is looked for in this case; the label's whole text is overwritten.
    if (index < 0) {
        label->SetText(word);
        return;
    }
    std::string replacement;
    // Tested first, so `unitsOnly` wins when `convertOnly` is set as well.
    if (unitsOnly) {
        replacement = word;
    } else {
        // The conversion works on a copy. `value` stays in internal units, so building again does
        // not convert it twice.
        float converted = value;
        switch (units) {
            case Units::Distance:
                converted = UnitSystem::FromSystemDistanceUnits(value);
                break;
            case Units::Speed:
                converted = UnitSystem::FromSystemSpeedUnits(value);
                break;
            case Units::Heigh:
                converted = UnitSystem::FromSystemHeightUnits(value);
                break;
        }
        // With 100 m, US units, yard precision, the short display and the default format, 109.361
        // becomes "109" and then "109 yd" before translation.
        replacement = engine::Format(format, converted);
        if (!convertOnly) {
            replacement += " " + word;
        }
    }
    // Starts from the label's current text and fills only its own number, leaving "{1}" in place
    // when `index` is 0. Several of these components can therefore share one label.
    std::string text = label->text();
    ReplaceAll(text, "{" + std::to_string(index) + "}", replacement);
    label->SetText(std::move(text));
}

}  // namespace Tarsel
