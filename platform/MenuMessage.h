#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/RichText.h"
#include "platform/MenuBase.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Tarsel {

// The modal message screen: a text and optional OK and Cancel buttons. One screen serves every
// message; each Show or SetMessage replaces text and actions.
class MenuMessage : public MenuBase {
public:
    engine::Ref<engine::RichText> message;
    engine::Ref<engine::SceneObject> btnOk;
    engine::Ref<engine::SceneObject> btnCancel;
    bool closeOnOk = true;
    bool closeOnCancel = true;
    std::function<void()> _onOk;
    std::function<void()> _onCancel;

    // Shows the translation of `text` (an empty text keeps the previous one) with a button for
    // each given action, and opens the screen.
    void Show(const std::string& text, std::function<void()> onOk, std::function<void()> onCancel);
    // Shows the translation of `text` without buttons or actions; the screen is not opened.
    void SetMessage(const std::string& text);
    void CloseMessage();
    void OnOKClicked();
    void OnCancelClicked();

    // What the screen shows now.
    std::string Text() const;

private:
    void ShowText(const std::string& text);
    void ShowButtons();
};

}  // namespace Tarsel
