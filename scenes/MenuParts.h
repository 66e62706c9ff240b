#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"

namespace engine {
class Texture;
}  // namespace engine

namespace Tarsel {
class MenuMessage;
class OptionSelector;
}  // namespace Tarsel

// The small pieces every menu screen is built of: named children, labels, buttons bound to a
// component's action, and the plain-colour pictures that stand in for the artwork.
namespace Tarsel::Scenes::MenuParts {

engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name);
engine::RichText& Text(engine::SceneObject& parent, const std::string& name);
engine::Button& Button(engine::SceneObject& parent, const std::string& name);

// The button calls `action` on `target` while the target lives.
template <class Target>
void OnClick(engine::Button& button, Target& target, void (Target::*action)()) {
    engine::Ref<Target> ref(&target);
    button.onClick.AddListener([ref, action] {
        if (ref) {
            (ref.get()->*action)();
        }
    });
}

template <class Target>
engine::Button& OnClick(engine::SceneObject& parent, const std::string& name, Target& target,
                        void (Target::*action)()) {
    engine::Button& button = Button(parent, name);
    OnClick(button, target, action);
    return button;
}

// A closed message screen `name`: its "Message" text and its "ButtonOk" and "ButtonCancel".
MenuMessage& Message(engine::SceneObject& parent, const std::string& name);

// A one-of-N choice `name` over `values`: its "Label" and "Value" texts and its "Prev" and
// "Next" step buttons.
OptionSelector& Selector(engine::SceneObject& parent, const std::string& name,
                         std::vector<std::string> values);

// A 1x1 picture of one colour, named so that a test (and the log) can tell which is shown.
std::shared_ptr<engine::Texture> SolidSprite(const std::string& name, const engine::Color& color);

}  // namespace Tarsel::Scenes::MenuParts
