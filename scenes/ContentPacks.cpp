/*
 * Registers the content catalogue's bundle providers, puts the localisation component on the
 * managers object and forms the file name of a language's clips.
 */
#include "scenes/ContentPacks.h"

#include <memory>

#include "core/FileAssetBundleProvider.h"
#include "core/LocalizationManager.h"
#include "core/OculusAssetBundleProvider.h"
#include "engine/content/ContentCatalogue.h"
#include "engine/core/EnumNames.h"
#include "engine/core/SceneObject.h"

namespace Tarsel::Scenes {

void AddBundleProviders() {
    engine::ContentCatalogue& catalogue = engine::ContentCatalogue::Get();
    // Each name is looked up on its own, so a repeated call keeps the provider already registered
    // and adds just the one that is absent.
    if (catalogue.FindProvider("OculusAssetBundleProvider") == nullptr) {
        catalogue.RegisterProvider("OculusAssetBundleProvider",
                                   std::make_shared<OculusAssetBundleProvider>());
    }
    if (catalogue.FindProvider("FileAssetBundleProvider") == nullptr) {
        catalogue.RegisterProvider("FileAssetBundleProvider",
                                   std::make_shared<FileAssetBundleProvider>());
    }
}

LocalizationManager& AddLocalization(engine::SceneObject& managers) {
    return managers.AddComponent<LocalizationManager>();
}

std::string LanguagePackBundle(Languages language) {
    // The enumerator's spelling becomes part of the file name, so renaming a Languages value
    // changes which bundle is requested.
    return "LanguagePack_" + engine::EnumName(language) + ".bundle";
}

}  // namespace Tarsel::Scenes
