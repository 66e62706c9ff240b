/*
 * Small building blocks for menu screens: each creates a named child under a parent, adds its
 * component and returns a reference to it. Child is the base of them all, and the larger parts are
 * put together from the smaller ones. Only Message hands back its object inactive; the others are
 * left active.
 */
#include "scenes/MenuParts.h"

#include <cstdint>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "platform/MenuMessage.h"
#include "platform/OptionSelector.h"

namespace Tarsel::Scenes::MenuParts {

engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
    return engine::SceneObject::Create(name, parent.transform());
}

engine::RichText& Text(engine::SceneObject& parent, const std::string& name) {
    return Child(parent, name).AddComponent<engine::RichText>("");
}

engine::Button& Button(engine::SceneObject& parent, const std::string& name) {
    return Child(parent, name).AddComponent<engine::Button>();
}

// The two buttons are stored as bare objects with no click handler attached here, so the message
// component has to deal with them.
MenuMessage& Message(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& object = Child(parent, name);
    auto& message = object.AddComponent<MenuMessage>();
    message.message = &Text(object, "Message");
    message.btnOk = &Child(object, "ButtonOk");
    message.btnCancel = &Child(object, "ButtonCancel");
    object.SetActive(false);
    return message;
}

OptionSelector& Selector(engine::SceneObject& parent, const std::string& name,
                         std::vector<std::string> values) {
    engine::SceneObject& object = Child(parent, name);
    auto& selector = object.AddComponent<OptionSelector>();
    selector.values = std::move(values);
    selector.label = &Text(object, "Label");
    selector.text = &Text(object, "Value");
    // The click handlers belong to the base class, so the selector is passed as that type to agree
    // with the member pointers.
    auto& base = static_cast<OptionSelectorBase&>(selector);
    selector.btnPrev = &OnClick(object, "Prev", base, &OptionSelectorBase::OnPrevClicked);
    selector.btnNext = &OnClick(object, "Next", base, &OptionSelectorBase::OnNextClicked);
    return selector;
}

// A single pixel is enough for a plain colour, as it can be stretched to any size. Its four bytes
// are in the order red, green, blue, alpha.
std::shared_ptr<engine::Texture> SolidSprite(const std::string& name, const engine::Color& color) {
    // Clamps before converting, since a float outside the byte's range must not be cast. Adding
    // 0.5 rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128, and 1.2 becomes 255.
    const auto byte = [](float v) {
        return static_cast<std::uint8_t>(v <= 0.0f ? 0.0f : v >= 1.0f ? 255.0f : v * 255.0f + 0.5f);
    };
    std::vector<std::uint8_t> pixels{byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    return std::make_shared<engine::Texture>(name, 1, 1, std::move(pixels));
}

}  // namespace Tarsel::Scenes::MenuParts
