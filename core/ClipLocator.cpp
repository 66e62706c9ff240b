/*
 * Answers a clip name with an audio clip in two ways: from a fixed list indexed by exact name, or
 * from a language pack grouped by line. For the pack, Start picks the language, LoadClips resolves
 * its reference and loads it asynchronously, and Fill swaps in the table that GetClip and HasClip
 * read. Until a first load completes, the pack lookups find nothing. GroupOf forms the key both
 * when filling and when looking up, so the two sides have to keep sharing it.
 */
#include "core/ClipLocator.h"

#include <any>
#include <cctype>

#include "core/LocalizationManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/AssetBundle.h"
#include "engine/content/ContentCatalogue.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"

namespace Tarsel {

AudioClipPtr ClipLocatorBase::GetClip(const std::string& /*clipName*/, bool /*specific*/) {
    return nullptr;
}

bool ClipLocatorBase::HasClip(const std::string& /*clipName*/) const {
    return false;
}

void ClipLocator::Start() {
    for (const AudioClipPtr& clip : clipArray) {
        if (clip) {
            // The first of two clips of one name is served.
            clips.emplace(clip->name(), clip);
        }
    }
}

AudioClipPtr ClipLocator::GetClip(const std::string& clipName, bool /*specific*/) {
    // Reads only the map, so the names in clipArray are found here once Start has indexed them.
    auto it = clips.find(clipName);
    return it == clips.end() ? nullptr : it->second;
}

bool ClipLocator::HasClip(const std::string& clipName) const {
    if (clips.count(clipName) != 0) {
        return true;
    }
    // Asked before the component started.
    for (const AudioClipPtr& clip : clipArray) {
        if (clip && clip->name() == clipName) {
            return true;
        }
    }
    return false;
}

std::shared_ptr<ClipsArray> ClipsArray::FromBundle(const engine::AssetBundle& bundle,
                                                   Languages language, std::string_view folder,
                                                   std::string& error) {
    auto pack = std::make_shared<ClipsArray>();
    pack->language = language;
    // The added slash keeps a folder such as "Narrator2" from matching "Narrator".
    const std::string prefix = std::string(folder) + "/";
    for (const engine::BundleAsset& asset : bundle.assets()) {
        if (asset.type != engine::BundleAssetType::Clip || !asset.name.starts_with(prefix)) {
            continue;
        }
        std::string name = asset.name.substr(prefix.size());
        // Cuts only the last extension: "a.b.wav" becomes "a.b". A name whose only dot comes first
        // keeps it, as cutting there would leave nothing.
        if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) {
            name.resize(dot);
        }
        std::string problem;
        AudioClipPtr clip = engine::AudioClip::DecodeBytes(asset.bytes, name, problem);
        // One clip that fails to decode rejects the whole pack, so a caller never gets a partial
        // one.
        if (!clip) {
            error = "the clip " + asset.name + " does not decode: " + problem;
            return nullptr;
        }
        pack->clips.push_back(std::move(clip));
    }
    if (pack->clips.empty()) {
        error = "the bundle holds no clips under " + prefix;
        return nullptr;
    }
    return pack;
}

std::optional<std::string> TranslatableClipsCatalog::GetReferenceByLanguage(
    Languages language) const {
    if (!references) {
        return std::nullopt;
    }
    std::string reference;
    if (!references->TryGetValue(language, reference)) {
        return std::nullopt;
    }
    return reference;
}

std::string ClipLocatorFromBundle::GroupOf(std::string_view clipName) {
    // "X-You_Hit-1" gives "x-you_hit": only the last dash separates the take. The cast to unsigned
    // char below is needed because tolower is undefined for negative values.
    const auto dash = clipName.rfind('-');
    std::string group(dash == std::string_view::npos ? clipName : clipName.substr(0, dash));
    for (char& c : group) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return group;
}

void ClipLocatorFromBundle::Start() {
    LocalizationManager* localization = LocalizationManager::instance();
    LoadClips(localization != nullptr ? localization->currentLang : Languages::en);
}

void ClipLocatorFromBundle::LoadClips(Languages language) {
    const std::optional<std::string> reference =
        dataCatalog ? dataCatalog->GetReferenceByLanguage(language) : std::nullopt;
    if (!reference) {
        engine::Log::Error("There are no language packs!");
        return;
    }
    engine::Log::Info("Loading language pack: " + std::string(engine::EnumName(language)));
    // Set before the request starts, because the callback reads it to name the failed language and
    // to decide on the fallback.
    loadingLanguage = language;
    // The load may finish after this component is gone, so the callback holds this reference and
    // tests it before touching anything.
    engine::Ref<ClipLocatorFromBundle> self(this);
    engine::ContentCatalogue::Get()
        .LoadAssetAsync(*reference)
        ->OnCompleted([self](engine::ContentOperation<std::any>& op) {
            if (!self) {
                return;
            }
            // The pointer form of any_cast gives null for another type instead of throwing, so a
            // wrong asset takes the same failure path as a failed load.
            const auto* pack = op.status() == engine::ContentStatus::Succeeded
                                   ? std::any_cast<std::shared_ptr<ClipsArray>>(&op.result())
                                   : nullptr;
            if (pack != nullptr && *pack) {
                engine::Log::Info("Locutions loaded. Now configuring");
                self->Fill(**pack);
                return;
            }
            engine::Log::Error("Error loading locution clips: " +
                               std::string(engine::EnumName(self->loadingLanguage)));
            // English is the last resort: without this test a failing English pack would be
            // requested again and again.
            if (self->loadingLanguage != Languages::en) {
                self->LoadClips(Languages::en);
            }
        });
}

void ClipLocatorFromBundle::Fill(const ClipsArray& pack) {
    // Built aside and moved in whole, so no takes of a previously loaded language stay behind.
    std::map<std::string, RandomGetList<AudioClipPtr>, std::less<>> table;
    for (const AudioClipPtr& clip : pack.GetClips()) {
        if (clip) {
            table[GroupOf(clip->name())].Add(clip);
        }
    }
    clips = std::move(table);
}

AudioClipPtr ClipLocatorFromBundle::GetClip(const std::string& clipName, bool specific) {
    if (!clips) {
        return nullptr;
    }
    auto it = clips->find(GroupOf(clipName));
    if (it == clips->end()) {
        return nullptr;
    }
    // The group only finds the line; picking the exact take needs the full name with its suffix.
    return specific ? it->second.Get(std::string_view(clipName)) : it->second.GetRandom();
}

bool ClipLocatorFromBundle::HasClip(const std::string& clipName) const {
    // Tells of the line, not the take: with "X-You_Hit-1" loaded, "X-You_Hit-9" is also true.
    return clips && clips->count(GroupOf(clipName)) != 0;
}

}  // namespace Tarsel
