#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "platform/UIControlBase.h"

namespace Tarsel {

// What the two one-of-N menu controls share: the values, the step buttons that never wrap
// around, and options that can be disabled one by one. The value travels as the selected text.
class OptionSelectorBase : public UIControlBase {
public:
    std::vector<std::string> values;
    engine::Ref<engine::Button> btnPrev;
    engine::Ref<engine::Button> btnNext;
    int selectedIndex = 0;
    std::set<int> disabledOptions;

    std::string GetString() const override;
    // Both raise std::invalid_argument on an entry that is not a number.
    int GetInt() const override;
    float GetFloat() const override;
    bool GetBool() const override { return !GetString().empty(); }
    // The empty text selects entry 0; a text that no entry equals changes nothing.
    void SetValue(const std::string& value, bool invoke) override;

    // A disabled index gives way to the lowest enabled one; with every option disabled nothing
    // changes.
    void Select(int index, bool invoke);
    void OnPrevClicked();
    void OnNextClicked();
    int GetPrevIndex() const;
    int GetNextIndex() const;
    bool CanSelectPrev() const { return GetPrevIndex() >= 0; }
    bool CanSelectNext() const { return GetNextIndex() < static_cast<int>(values.size()); }
    // The selection stays, even on the option just disabled.
    void DisableOption(int index);
    void EnableOption(int index);
    void UpdateButtons();

protected:
    virtual void ShowChoice() = 0;
    static void Tint(const engine::Ref<engine::Button>& button, const engine::Color& tint);
};

// Shows the chosen value as a text, translated when display keys and a translation are given.
class OptionSelector : public OptionSelectorBase {
public:
    std::vector<std::string> showingValues;
    std::string format = "{0}";
    engine::Ref<engine::RichText> label;
    engine::Ref<engine::RichText> text;

    void SetMainColor(const engine::Color& mainColor) override;
    void OnInteractableUpdated() override;

protected:
    void ShowChoice() override;
};

// Shows the chosen value as a picture; the course menu keeps its choice in "DefaultCourse".
class OptionSelectorImage : public OptionSelectorBase {
public:
    std::vector<std::shared_ptr<engine::Texture>> showingValues;
    engine::Ref<engine::RichText> label;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::SceneObject> btnInfo;

    // Colours and default come only from explicit calls.
    void OnEnable() override {}
    void SetMainColor(const engine::Color&) override {}
    void OnInteractableUpdated() override;
    void SetPreferredCourse();
    void OnUpdateValue();

protected:
    void ShowChoice() override;
};

}  // namespace Tarsel
