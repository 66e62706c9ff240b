/*
 * Holds the scene references and sprites that Start reads once, so a field changed later does not
 * alter the menu by itself. Images and their 2020 sprites are joined by a table in the .cpp: a new
 * image needs a field for itself, one for its sprite, and a row there.
 */
#pragma once

#include <memory>
#include <vector>

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"

namespace engine {
// Forward declarations are enough for the Refs and shared pointers below; the .cpp includes the
// full types it calls.
class Button;
class Image;
class SceneObject;
class Text;
class Texture;
}  // namespace engine

namespace Tarsel {

// Picks the current edition's look for the menu's images and says whether the store is offered:
// without it the store's objects and images are put away.
class ResourceLoader : public SingletonComponent<ResourceLoader> {
public:
    // True leaves the store's objects and images as the scene has them: Start switches them off
    // when false but does not switch them on.
    bool showStore = false;
    std::vector<engine::Ref<engine::SceneObject>> storeObjects;
    std::vector<engine::Ref<engine::Image>> storeImages;
    engine::Ref<engine::Text> txtInfoVersion;

    engine::Ref<engine::Image> backgroundClassification;
    engine::Ref<engine::Image> inventory;
    engine::Ref<engine::Image> logoMenu;
    engine::Ref<engine::Image> bgrAccountOk;
    engine::Ref<engine::Image> bgrName;
    engine::Ref<engine::Image> bgrEmail;
    engine::Ref<engine::Image> bgrFinish;
    engine::Ref<engine::Image> bgrLogin;
    engine::Ref<engine::Image> bgrAge;
    engine::Ref<engine::Button> btnInventoryLogo;

    std::vector<engine::Ref<engine::SceneObject>> sceneObjects2020;
    std::vector<engine::Ref<engine::SceneObject>> sceneObjects2019;

    using Sprite = std::shared_ptr<engine::Texture>;
    Sprite sprBackgroundClassification2020;
    Sprite sprInventory2020;
    Sprite sprLogoMenu2020;
    Sprite sprAccountOk2020;
    Sprite sprName2020;
    Sprite sprEmail2020;
    Sprite sprFinish2020;
    Sprite sprLogin2020;
    Sprite sprAge2020;
    // Shared by the highlighted, pressed and selected states of btnInventoryLogo.
    Sprite sprHoverButton2020;
    Sprite sprBackgroundClassification2019;
    Sprite sprInventory2019;
    Sprite sprLogoMenu2019;
    Sprite sprAccountOk2019;
    Sprite sprName2019;
    Sprite sprEmail2019;
    Sprite sprFinish2019;
    Sprite sprLogin2019;
    Sprite sprAge2019;
    Sprite sprHoverButton2019;

    static constexpr const char* kInfoVersion = "Development version";

    void Start() override;
};

}  // namespace Tarsel
