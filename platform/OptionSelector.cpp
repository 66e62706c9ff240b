/*
 * Keeps one selected index into a list of text values and shows it as text or as a picture. Clicks
 * and SetValue both end in Select, which settles the index, has the subclass draw it through
 * ShowChoice, retints the step buttons and only then raises OnValueChanged. The number getters
 * parse the selected text on demand, so the index is the only stored state of the choice. Disabled
 * options are kept as a set of indices, so they belong to positions in the list and not to texts.
 */
#include "platform/OptionSelector.h"

#include <algorithm>
#include <stdexcept>

#include "core/SetTextLocalizationComponent.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/NumberParse.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Tarsel {

// An index outside the list, as with an empty list, reads as the empty text, which GetBool reports
// as false.
std::string OptionSelectorBase::GetString() const {
    if (selectedIndex >= 0 && selectedIndex < static_cast<int>(values.size())) {
        return values[static_cast<std::size_t>(selectedIndex)];
    }
    return {};
}

int OptionSelectorBase::GetInt() const {
    const auto parsed = engine::ParseInt(GetString(), engine::Culture::Invariant());
    if (!parsed) {
        throw std::invalid_argument("Input string was not in a correct format: " + parsed.error());
    }
    return *parsed;
}

float OptionSelectorBase::GetFloat() const {
    // The values are written with the scene in one form, whatever the device's culture: read in
    // the device's, "0.5" would fail (or mean five) where a comma is the decimal mark.
    const auto parsed = engine::ParseFloat(GetString(), engine::Culture::Invariant());
    if (!parsed) {
        throw std::invalid_argument("Input string was not in a correct format: " + parsed.error());
    }
    return *parsed;
}

// When a text occurs twice the first entry wins: "b" in {"a", "b", "b"} selects 1. The empty text
// still goes through Select, so a disabled entry 0 is replaced there.
void OptionSelectorBase::SetValue(const std::string& value, bool invoke) {
    if (value.empty()) {
        Select(0, invoke);
        return;
    }
    const auto found = std::find(values.begin(), values.end(), value);
    if (found != values.end()) {
        Select(static_cast<int>(found - values.begin()), invoke);
    }
}

void OptionSelectorBase::Select(int index, bool invoke) {
    // The search for a replacement starts at 0, not at the requested index: with four values and
    // {1, 2} disabled, asking for 2 selects 0.
    if (disabledOptions.contains(index)) {
        int enabled = -1;
        for (int i = 0; i < static_cast<int>(values.size()); ++i) {
            if (!disabledOptions.contains(i)) {
                enabled = i;
                break;
            }
        }
        if (enabled < 0) {
            return;
        }
        index = enabled;
    }
    valueSet = true;
    const int old = selectedIndex;
    // With three values 7 becomes 2 and -4 becomes 0. The inner max keeps the upper bound at 0 for
    // an empty list, since clamp requires bounds in order.
    selectedIndex = std::clamp(index, 0, std::max(static_cast<int>(values.size()) - 1, 0));
    ShowChoice();
    UpdateButtons();
    // Listeners hear only of a real change, and after the display is updated, so they read the new
    // value. Selecting the current entry again redraws it silently.
    if (selectedIndex != old && invoke) {
        OnValueChanged.Invoke();
    }
}

void OptionSelectorBase::OnPrevClicked() {
    // The check keeps the -1 for "none" out of Select, which would clamp it to 0 and could land on
    // a disabled option.
    if (interactable && CanSelectPrev()) {
        Select(GetPrevIndex(), true);
    }
}

void OptionSelectorBase::OnNextClicked() {
    // As with the previous button, the "none" result would otherwise be clamped, here to the last
    // entry, even a disabled one.
    if (interactable && CanSelectNext()) {
        Select(GetNextIndex(), true);
    }
}

// Steps over disabled options: from 3 with {1, 2} disabled it gives 0, and -1 if nothing enabled
// lies below.
int OptionSelectorBase::GetPrevIndex() const {
    for (int i = selectedIndex - 1; i >= 0; --i) {
        if (!disabledOptions.contains(i)) {
            return i;
        }
    }
    return -1;
}

// Returns the list's size when no enabled option follows; CanSelectNext relies on that. A negative
// selection starts the search at 0.
int OptionSelectorBase::GetNextIndex() const {
    const int count = static_cast<int>(values.size());
    for (int i = std::max(selectedIndex + 1, 0); i < count; ++i) {
        if (!disabledOptions.contains(i)) {
            return i;
        }
    }
    return count;
}

void OptionSelectorBase::DisableOption(int index) {
    disabledOptions.insert(index);
    // A button's target may have appeared or vanished with this option, so the tints are worked
    // out again.
    UpdateButtons();
}

void OptionSelectorBase::EnableOption(int index) {
    disabledOptions.erase(index);
    UpdateButtons();
}

void OptionSelectorBase::Tint(const engine::Ref<engine::Button>& button,
                              const engine::Color& tint) {
    if (!button) {
        return;
    }
    if (auto* img = button->GetComponent<engine::Image>()) {
        img->SetColor(tint);
    }
}

// Changes only the look; the click handlers make their own check before they move the selection.
void OptionSelectorBase::UpdateButtons() {
    Tint(btnPrev, interactable && GetPrevIndex() >= 0 ? color : disabledColor);
    Tint(btnNext, interactable && CanSelectNext() ? color : disabledColor);
}

void OptionSelector::ShowChoice() {
    if (!text) {
        return;
    }
    const std::string value = GetString();
    // The display keys run parallel to the values, so they are used only when both lists have the
    // same length; otherwise the raw value is put through the format. The index is used unchecked
    // here because Select has clamped it.
    if (showingValues.size() == values.size() && !values.empty()) {
        if (auto* translation = text->GetComponent<SetTextLocalizationComponent>()) {
            translation->UpdateText(showingValues[static_cast<std::size_t>(selectedIndex)]);
            return;
        }
    }
    text->SetText(engine::Format(format, value));
}

void OptionSelector::SetMainColor(const engine::Color& mainColor) {
    if (text) {
        text->SetColor(mainColor);
    }
}

void OptionSelector::OnInteractableUpdated() {
    const engine::Color& shown = interactable ? color : disabledColor;
    if (text) {
        text->SetColor(shown);
    }
    if (label) {
        label->SetColor(shown);
    }
    UpdateButtons();
}

void OptionSelectorImage::ShowChoice() {
    // If the lists differ in length the picture already shown stays.
    if (image && showingValues.size() == values.size() && !values.empty()) {
        image->SetSprite(showingValues[static_cast<std::size_t>(selectedIndex)]);
    }
}

void OptionSelectorImage::OnInteractableUpdated() {
    if (label) {
        label->SetColor(interactable ? color : disabledColor);
    }
    UpdateButtons();
}

// The stored text is matched against the values, so one that is no longer listed leaves the
// selection as it was. The fallback applies when nothing has been stored.
void OptionSelectorImage::SetPreferredCourse() {
    SetDefaultValue(world().prefs().GetString("DefaultCourse", "quenby"));
    SetValue(defaultValue, true);
}

// Writes the key that SetPreferredCourse reads. The text is stored rather than the index, so
// reordering the values does not change the saved choice.
void OptionSelectorImage::OnUpdateValue() {
    world().prefs().SetString("DefaultCourse", GetString());
}

}  // namespace Tarsel
