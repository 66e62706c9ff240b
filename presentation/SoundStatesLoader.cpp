/*
 * Builds the commentary's state objects from JSON texts, wires them together, and points the
 * director at three of them. Loading takes two passes: the first creates each state by its class
 * name and fills in its clips, values and ranges, the second resolves links by name. The library
 * owns the states, so the pointers kept between the passes and in the director are good only while
 * it lives. ConfigureSoundSM looks names up in the director's library, so the states must be
 * loaded before it runs.
 */
#include "presentation/SoundStatesLoader.h"

#include "engine/core/Log.h"
#include "engine/net/Json.h"
#include "presentation/SoundSMBeforeHitState.h"
#include "presentation/SoundSMHitState.h"

namespace Tarsel {

namespace {

// Matches the class name exactly. Null comes back for an unknown class and also for a name that
// AddAs refuses as taken or empty; either way the problem is already reported, so the caller just
// skips the state.
SoundSMState* Create(SoundStates& library, const std::string& name, const std::string& kind) {
    auto make = [&]<class T>() -> SoundSMState* { return library.AddAs<T>(name); };
    if (kind == "SoundSMStateBeforeHitOutGreen") {
        return make.template operator()<SoundSMStateBeforeHitOutGreen>();
    }
    if (kind == "SoundSMStateBeforeHitInGreen") {
        return make.template operator()<SoundSMStateBeforeHitInGreen>();
    }
    if (kind == "SoundSMStateBunkerHit") {
        return make.template operator()<SoundSMStateBunkerHit>();
    }
    if (kind == "SoundSMStateOutGreenHit") {
        return make.template operator()<SoundSMStateOutGreenHit>();
    }
    if (kind == "SoundSMStateFarOutGreenHit") {
        return make.template operator()<SoundSMStateFarOutGreenHit>();
    }
    if (kind == "SoundSMStateGreenHit") {
        return make.template operator()<SoundSMStateGreenHit>();
    }
    library.Report("Commentary state \"" + name + "\" has an unknown class: \"" + kind + "\"");
    return nullptr;
}

// Every section is optional, and one that is missing or not an object is skipped without a report.
// A bad entry is reported or warned about and the loop goes on, so the rest of the state still
// loads.
void ReadState(SoundStates& library, SoundSMState& state, const engine::Json& json,
               const ClipKnown& known) {
    auto unknown = [&](const std::string& what, const std::string& field) {
        library.Report("Commentary state \"" + state.name + "\" has no " + what + " \"" + field +
                       "\"");
    };
    // With no `known` function, any non-empty name passes. A rejection is only a log warning and
    // doesn't enter the library's errors.
    auto usable = [&](const std::string& clip) {
        if (clip.empty() || (known && !known(clip))) {
            engine::Log::Warning("Commentary state \"" + state.name +
                                 "\" names a clip that no voice has: \"" + clip +
                                 "\"; the line is left out");
            return false;
        }
        return true;
    };
    if (auto it = json.find("clips"); it != json.end() && it->is_object()) {
        for (const auto& [list, clips] : it->items()) {
            std::vector<std::string>& names = state.clipLists[list];
            if (!clips.is_array()) {
                unknown("list of clips in", list);
                continue;
            }
            // Club lines are indexed by club: a line left out there keeps its place, silent.
            const bool indexed = list == "_pickClubComments";
            for (const auto& clip : clips) {
                const std::string name = clip.is_string() ? clip.get<std::string>() : "";
                // For example, a, x, b with x unknown becomes a, empty, b in the indexed list, but
                // a, b in any other.
                if (usable(name)) {
                    names.push_back(name);
                } else if (indexed) {
                    names.emplace_back();
                }
            }
        }
    }
    if (auto it = json.find("clip"); it != json.end() && it->is_object()) {
        for (const auto& [field, clip] : it->items()) {
            const std::string name = clip.is_string() ? clip.get<std::string>() : std::string();
            // SetClip runs even for a rejected clip: the field then gets an empty name, and a
            // misspelt field is still reported.
            if (!state.SetClip(field, usable(name) ? name : std::string())) {
                unknown("clip field", field);
            }
        }
    }
    if (auto it = json.find("values"); it != json.end() && it->is_object()) {
        for (const auto& [field, value] : it->items()) {
            if (!value.is_number() || !state.SetValue(field, value.get<float>())) {
                unknown("value", field);
            }
        }
    }
    if (auto it = json.find("ranges"); it != json.end() && it->is_object()) {
        for (const auto& [field, value] : it->items()) {
            // Size and types are tested before either bound is read, so [1, 2, 3] is reported
            // without SetRange being called.
            if (!value.is_array() || value.size() != 2 || !value[0].is_number() ||
                !value[1].is_number() ||
                !state.SetRange(field, value[0].get<float>(), value[1].get<float>())) {
                unknown("range", field);
            }
        }
    }
}

}  // namespace

void LoadSoundStates(SoundStates& library,
                     const std::vector<std::pair<std::string, std::string>>& texts,
                     const ClipKnown& known) {
    std::vector<std::pair<SoundSMState*, engine::Json>> read;
    for (const auto& [name, text] : texts) {
        engine::ParsedJson parsed = engine::ParseJson(text);
        if (!parsed || !parsed.value.is_object()) {
            library.Report("Commentary state \"" + name + "\" does not parse: " + parsed.error);
            continue;
        }
        auto kind = parsed.value.find("class");
        if (kind == parsed.value.end() || !kind->is_string()) {
            library.Report("Commentary state \"" + name + "\" has no class");
            continue;
        }
        if (SoundSMState* state = Create(library, name, kind->get<std::string>())) {
            ReadState(library, *state, parsed.value, known);
            // The move comes last because `kind` and ReadState both read parsed.value.
            read.emplace_back(state, std::move(parsed.value));
        }
    }
    // Links once every state exists, so that states may name each other in any order.
    for (auto& [state, json] : read) {
        auto links = json.find("links");
        if (links == json.end() || !links->is_object()) {
            continue;
        }
        for (const auto& [field, target] : links->items()) {
            // A target that isn't a string counts as an empty name, which Resolve reads as none
            // without a report. SetLink is called with null too, so the field's own name is
            // checked even when the target is missing.
            SoundSMState* linked = library.Resolve(
                state->name, field, target.is_string() ? target.get<std::string>() : "");
            if (!state->SetLink(field, linked)) {
                library.Report("Commentary state \"" + state->name + "\" has no link \"" + field +
                               "\"");
            }
        }
    }
}

// A text that fails to parse leaves the director as it was. Otherwise a state field that is absent
// or wrong becomes null, while an absent or non-numeric timing keeps its current value.
void ConfigureSoundSM(SoundSM& director, const std::string& text) {
    engine::ParsedJson parsed = engine::ParseJson(text);
    if (!parsed || !parsed.value.is_object()) {
        engine::Log::Error("The commentary director's configuration does not parse: " +
                           parsed.error);
        return;
    }
    auto beforeHit = [&](const char* field) -> SoundSMBeforeHitState* {
        auto it = parsed.value.find(field);
        if (it == parsed.value.end() || !it->is_string() || !director.states) {
            return nullptr;
        }
        // The cast gives null for an unresolved name as well as for a state of another kind, so an
        // unknown name is logged twice: by Resolve and here.
        auto* state = dynamic_cast<SoundSMBeforeHitState*>(
            director.states->Resolve("SoundSM", field, it->get<std::string>()));
        if (state == nullptr) {
            engine::Log::Error(std::string("The commentary director's ") + field +
                               " is not a before-hit state");
        }
        return state;
    };
    director._notGreenState = beforeHit("_notGreenState");
    director._greenState = beforeHit("_greenState");
    director._bunkerState = beforeHit("_bunkerState");
    if (auto it = parsed.value.find("_timeToWaitForYouPlay");
        it != parsed.value.end() && it->is_number()) {
        director._timeToWaitForYouPlay = it->get<float>();
    }
    if (auto it = parsed.value.find("_timeBetweenYouPlaySounds");
        it != parsed.value.end() && it->is_number()) {
        director._timeBetweenYouPlaySounds = it->get<float>();
    }
}

}  // namespace Tarsel
