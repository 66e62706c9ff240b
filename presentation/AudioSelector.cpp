/*
 * Switches the source on this object to the selected clip, looks up whether that clip is music,
 * and starts it only while music is active.
 */
#include "presentation/AudioSelector.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "presentation/Music.h"

namespace Tarsel {

void AudioSelector::OnSelect(const std::shared_ptr<engine::AudioClip>& clip) {
    auto* source = GetComponent<engine::AudioSource>();
    if (source == nullptr || source->clip == clip) {
        return;
    }
    source->Stop();
    if (!clip) {
        return;
    }
    source->clip = clip;
    isCurrentMusic = false;
    const auto at = std::find(objects.begin(), objects.end(), clip);
    const auto index = static_cast<std::size_t>(at - objects.begin());
    // The two lists run in parallel; a clip without an entry in both counts as not music.
    if (at != objects.end() && index < isMusic.size()) {
        isCurrentMusic = isMusic[index];
    }
    Music* music = Music::instance();
    if (music != nullptr && music->MusicActive()) {
        source->Play();
    }
}

}  // namespace Tarsel
