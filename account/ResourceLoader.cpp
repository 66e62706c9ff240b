/*
 * Dresses the menu in one pass at Start: the store is put away unless showStore is set, the
 * version text is written, and the 2020 objects, sprites and button states are applied. References
 * left unset in the scene are skipped, so a scene may provide only some of the targets.
 */
#include "account/ResourceLoader.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "social/EventShowMenus.h"

namespace Tarsel {

namespace {

void SetActive(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active) {
    for (const auto& object : objects) {
        if (object) {
            object->SetActive(active);
        }
    }
}

}  // namespace

void ResourceLoader::Start() {
    if (!showStore) {
        SetActive(storeObjects, false);
        // Here the image component is switched off and its object stays active, unlike the
        // storeObjects above.
        for (const auto& image : storeImages) {
            if (image) {
                image->SetEnabled(false);
            }
        }
    }
    if (txtInfoVersion) {
        txtInfoVersion->gameObject().SetActive(true);
        if (auto* device = txtInfoVersion->gameObject().GetComponent<DeviceText>()) {
            device->SetEnabled(false);
        }
        txtInfoVersion->SetText(kInfoVersion);
    }
    // The order matters for an object in both lists: switched on here and off by the next line, it
    // ends up hidden.
    SetActive(sceneObjects2020, true);
    SetActive(sceneObjects2019, false);
    // The pairs hold the addresses of members, so no Ref or shared pointer is copied to build the
    // table.
    const std::pair<const engine::Ref<engine::Image>*, const Sprite*> targets[] = {
        {&backgroundClassification, &sprBackgroundClassification2020},
        {&inventory, &sprInventory2020},
        {&logoMenu, &sprLogoMenu2020},
        {&bgrAccountOk, &sprAccountOk2020},
        {&bgrName, &sprName2020},
        {&bgrEmail, &sprEmail2020},
        {&bgrFinish, &sprFinish2020},
        {&bgrLogin, &sprLogin2020},
        {&bgrAge, &sprAge2020},
    };
    for (const auto& [image, sprite] : targets) {
        if (*image) {
            (*image)->SetSprite(*sprite);
        }
    }
    if (btnInventoryLogo) {
        // Taken by reference, so the writes below reach the button's own states and not a copy.
        engine::SpriteState& states = btnInventoryLogo->spriteState;
        states.highlightedSprite = sprHoverButton2020;
        states.pressedSprite = sprHoverButton2020;
        states.selectedSprite = sprHoverButton2020;
        states.disabledSprite = nullptr;
    }
}

}  // namespace Tarsel
