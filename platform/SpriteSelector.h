#pragma once

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "platform/SelectorBase.h"

namespace Tarsel {

// One picture of a set on the image of its own object.
class SpriteSelector : public SelectorBase<std::shared_ptr<engine::Texture>> {
protected:
    void OnSelect(const std::shared_ptr<engine::Texture>& sprite) override {
        if (auto* image = GetComponent<engine::Image>()) {
            image->SetSprite(sprite);
        }
    }
};

}  // namespace Tarsel
