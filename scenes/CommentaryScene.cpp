/*
 * Builds the commentary object: a SoundSM with five audio sources and three clip locators, then
 * the sound states that name their clips. AddCommentaryTo parses the clip packs from the game's
 * data, and VoiceLocator registers a catalogue asset for each voice and language, with a function
 * that makes the pack on request. The clip names read on the way fill a set of known groups that
 * the state loader tests clips against, so the locators must come before the states.
 * RouteCommentary is a separate step that sets the mixer groups of the sources.
 */
#include "scenes/CommentaryScene.h"

#include <any>
#include <set>
#include <string>
#include <vector>

#include "core/ClipLocator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentCatalogue.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/net/Json.h"
#include "presentation/SoundSM.h"
#include "presentation/SoundStatesLoader.h"
#include "scenes/ContentPacks.h"

namespace Tarsel::Scenes {

namespace {

// A language added here gets a catalogue address for each voice and, unless it is English, a
// bundle asset as well.
constexpr Languages kLanguages[] = {Languages::en, Languages::es, Languages::kr, Languages::jp};

// The shipped asset and the downloadable one share this key, for example "Commentary/Narrator/es",
// so both registrations must build it here.
std::string PackAddress(const std::string& voice, Languages language) {
    return "Commentary/" + voice + "/" + engine::EnumName(language);
}

// The pack's clips, each decoded from its language's file when first heard.
std::shared_ptr<ClipsArray> MakePack(Languages language, const std::vector<std::string>& lines) {
    auto pack = std::make_shared<ClipsArray>();
    pack->language = language;
    for (const std::string& line : lines) {
        // Only the file name carries the language: line "x" in Spanish is read from "es.x", while
        // the clip itself is still called "x". States can therefore name a clip without knowing
        // the language.
        const std::string file =
            language == Languages::en ? line : engine::EnumName(language) + "." + line;
        pack->clips.push_back(engine::AudioClip::Deferred(
            line, [file] { return engine::AudioSystem::Get().Clip(file); }));
    }
    return pack;
}

ClipLocatorFromBundle& VoiceLocator(engine::SceneObject& parent, const std::string& voice,
                                    const std::vector<std::string>& lines) {
    auto catalog = std::make_shared<TranslatableClipsCatalog>();
    // The reference table needs a value before the loop can add addresses to it.
    catalog->references.emplace();
    for (Languages language : kLanguages) {
        const std::string address = PackAddress(voice, language);
        catalog->references->Add(language, address);
        engine::ContentCatalogue::Get().RegisterAsset(
            address, [language, lines] { return std::any(MakePack(language, lines)); });
        // English ships with the game; the other languages' voices come as downloadable
        // packs, with the clips shipped as the fallback.
        if (language != Languages::en) {
            engine::ContentCatalogue::Get().RegisterBundleAsset(
                address, {"OculusAssetBundleProvider", LanguagePackBundle(language),
                          [language, voice](const engine::AssetBundle& bundle,
                                            std::string& error) -> std::any {
                              // A failed load returns an empty any. An any wrapped round a null
                              // pack would still count as holding a value.
                              auto pack = ClipsArray::FromBundle(bundle, language, voice, error);
                              return pack ? std::any(pack) : std::any();
                          }});
        }
    }
    auto& locator = engine::SceneObject::Create(voice + "Clips", parent.transform())
                        .AddComponent<ClipLocatorFromBundle>();
    locator.dataCatalog = std::move(catalog);
    return locator;
}

engine::AudioSource& Source(engine::SceneObject& parent, const char* name) {
    return engine::SceneObject::Create(name, parent.transform())
        .AddComponent<engine::AudioSource>();
}

}  // namespace

SoundSM& AddCommentary(engine::Scene& scene) {
    return AddCommentaryTo(scene.CreateObject("Commentary"));
}

SoundSM& AddCommentaryTo(engine::SceneObject& object) {
    AddBundleProviders();
    auto& director = object.AddComponent<SoundSM>();
    director._narratorSource = &Source(object, "Narrator");
    director._commentatorSource = &Source(object, "Commentator");
    director._audienceSource = &Source(object, "Audience");
    director._audienceForceSource = &Source(object, "AudienceForced");
    director._youPlayOnlineSource = &Source(object, "YouPlay");

    const CommentaryData& data = GameCommentaryData();
    engine::ParsedJson packs = engine::ParseJson(data.packs);
    std::set<std::string> known;
    // Reads one voice's array in its order, skipping entries that are not strings, and records
    // each clip's group in `known` as a side effect. A voice that is absent gives an empty list.
    auto lines = [&](const char* voice) {
        std::vector<std::string> names;
        if (auto it = packs.value.find(voice); packs && it != packs.value.end() && it->is_array()) {
            for (const auto& name : *it) {
                if (name.is_string()) {
                    names.push_back(name.get<std::string>());
                    known.insert(ClipLocatorFromBundle::GroupOf(names.back()));
                }
            }
        }
        return names;
    };
    // A parse failure is logged and building goes on: the voices get empty lists, and with `known`
    // empty the check below turns down each clip.
    if (!packs) {
        engine::Log::Error("The commentary's clip packs do not parse: " + packs.error);
    }
    director.narratorClips = &VoiceLocator(object, "Narrator", lines("narrator"));
    director.commentatorClips = &VoiceLocator(object, "Commentator", lines("commentator"));
    director.audienceClips = &VoiceLocator(object, "Audience", lines("audience"));

    director.states = std::make_shared<SoundStates>();
    // Clips are matched by group, not by full name, so a state may name a group as long as some
    // voice has a clip in it.
    LoadSoundStates(*director.states, data.states, [&known](const std::string& clip) {
        return known.count(ClipLocatorFromBundle::GroupOf(clip)) != 0;
    });
    // Runs last, when the sources, locators and states it may refer to are in place.
    ConfigureSoundSM(director, data.director);
    return director;
}

void RouteCommentary(SoundSM& director, const std::shared_ptr<engine::AudioMixerGroup>& comments,
                     const std::shared_ptr<engine::AudioMixerGroup>& audience) {
    for (auto* source : {director._narratorSource.get(), director._commentatorSource.get(),
                         director._youPlayOnlineSource.get()}) {
        if (source != nullptr) {
            source->outputAudioMixerGroup = comments;
        }
    }
    for (auto* source : {director._audienceSource.get(), director._audienceForceSource.get()}) {
        if (source != nullptr) {
            source->outputAudioMixerGroup = audience;
        }
    }
}

}  // namespace Tarsel::Scenes
