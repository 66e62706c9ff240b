#pragma once

#include <string>

#include "core/Languages.h"

namespace Tarsel::Scenes {

// The content catalogue's bundle providers, by the names the content's locations use:
// "OculusAssetBundleProvider" (the headset platform's asset files) and
// "FileAssetBundleProvider" (files in the data folder). Registered once per world.
void AddBundleProviders();

// The bundle a language's spoken clips come in: "LanguagePack_es.bundle", listed by the
// platform as "es".
std::string LanguagePackBundle(Languages language);

}  // namespace Tarsel::Scenes
