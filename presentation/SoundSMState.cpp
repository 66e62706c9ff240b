/*
 * Supplies the shared behaviour of the commentary states: one-time setup on entry, refusing
 * defaults for the data setters, and the path from a named clip list to a played line. Pool turns
 * a list into a ClipPool, Draw picks one clip from it, and the three Play methods hand that clip
 * to the director.
 */
#include "presentation/SoundSMState.h"

#include <span>

#include "engine/core/World.h"
#include "presentation/SoundSM.h"

namespace Tarsel {

void SoundSMState::OnStartState() {
    // An override of Initialize must also set _initialized, or the setup is repeated at every
    // entry.
    if (NeedInitialization()) {
        Initialize();
    }
}

void SoundSMState::OnNextTurn() {
    if (SoundSM* director = Director()) {
        director->OnNextTurn();
    }
}

bool SoundSMState::SetValue(std::string_view, float) {
    return false;
}
bool SoundSMState::SetRange(std::string_view, float, float) {
    return false;
}
bool SoundSMState::SetLink(std::string_view, SoundSMState*) {
    return false;
}
bool SoundSMState::SetClip(std::string_view, const std::string&) {
    return false;
}

ClipPool SoundSMState::Pool(std::string_view list) const {
    auto it = clipLists.find(list);
    if (it == clipLists.end()) {
        return {};
    }
    return ClipPool(std::span<const std::string>(it->second));
}

std::string SoundSMState::Draw(ClipPool& pool, bool useRandom) {
    SoundSM* director = Director();
    // Both branches draw at random; useRandom only selects the director's generator over the
    // world's, which also serves when there is no director.
    if (useRandom && director != nullptr) {
        return pool.GetRandom(director->Random());
    }
    return pool.GetRandom(engine::World::Current().random());
}

void SoundSMState::PlayNarrator(ClipPool& pool, bool force, bool useRandom) {
    if (SoundSM* director = Director()) {
        director->PlayNarrator(Draw(pool, useRandom), force);
    }
}

void SoundSMState::PlayCommentator(ClipPool& pool, bool force, bool useRandom) {
    if (SoundSM* director = Director()) {
        director->PlayCommentator(Draw(pool, useRandom), force);
    }
}

void SoundSMState::PlayAudience(ClipPool& pool, bool force, bool useRandom, bool loop) {
    if (SoundSM* director = Director()) {
        director->PlayAudience(Draw(pool, useRandom), force, loop);
    }
}

}  // namespace Tarsel
