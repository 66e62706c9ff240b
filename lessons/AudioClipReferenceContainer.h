/*
 * Looks up lesson audio clips by enum key, using KeyOf to tell the keyed registry which field of
 * an entry is its key.
 */
#pragma once

#include <memory>

#include "lessons/KeyedRegistry.h"

namespace engine {
class AudioClip;
}

namespace Tarsel {

ENGINE_ENUM(EAudioClip, "Tarsel.EAudioClip", none, audio1, audio2)

struct AudioClipReference {
    EAudioClip m_eAudioClip = EAudioClip::none;
    std::shared_ptr<engine::AudioClip> m_audioClip;
};

class AudioClipReferenceContainer
    : public KeyedRegistry<AudioClipReferenceContainer, EAudioClip, AudioClipReference> {
public:
    static EAudioClip KeyOf(const AudioClipReference& e) { return e.m_eAudioClip; }
    std::shared_ptr<engine::AudioClip> GetAudioClip(EAudioClip key) const {
        // Null means either that no entry was found or that the entry holds no clip.
        const AudioClipReference* e = Find(key, "AudiClip [");
        return e != nullptr ? e->m_audioClip : nullptr;
    }
};

}  // namespace Tarsel
