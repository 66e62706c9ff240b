#pragma once

#include <string>

#include "core/Languages.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Tarsel {
class LocalizationManager;
}  // namespace Tarsel

namespace Tarsel::Scenes {

// The language of the run on the managers of "GameLogic": it must start before the voices, which
// ask it which language pack to load (so it is added before them).
LocalizationManager& AddLocalization(engine::SceneObject& managers);

// The content catalogue's bundle providers, by the names the content's locations use:
// "OculusAssetBundleProvider" (the headset platform's asset files) and
// "FileAssetBundleProvider" (files in the data folder). Registered once per world.
void AddBundleProviders();

// The bundle a language's spoken clips come in: "LanguagePack_es.bundle", listed by the
// platform as "es".
std::string LanguagePackBundle(Languages language);

}  // namespace Tarsel::Scenes
