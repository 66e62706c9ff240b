#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "platform/UIControlBase.h"

namespace Tarsel {

// The on/off control; its value travels as "true" or "false".
class Checkbox : public UIControlBase {
public:
    std::shared_ptr<engine::Texture> sprChecked;
    std::shared_ptr<engine::Texture> sprUnckecked;
    engine::Ref<engine::Image> imgCheck;
    engine::Ref<engine::RichText> label;
    bool value = false;

    // Bound to the control's button.
    void OnClicked();
    // The one place that changes the value.
    void Check(bool newValue, bool invoke);

    std::string GetString() const override { return value ? "true" : "false"; }
    int GetInt() const override { return value ? 1 : 0; }
    // A check box has no number: asking for one is a programming error.
    float GetFloat() const override;
    bool GetBool() const override { return value; }
    // Checked exactly by "true" (case-sensitive).
    void SetValue(const std::string& text, bool invoke) override { Check(text == "true", invoke); }
    void SetMainColor(const engine::Color& mainColor) override;
    void OnInteractableUpdated() override;
};

}  // namespace Tarsel
