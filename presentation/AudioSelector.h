#pragma once

#include <memory>
#include <vector>

#include "platform/SelectorBase.h"

namespace engine {
class AudioClip;
}

namespace Tarsel {

// Picks the track of a scene's music object and tells whether it is music or ambience (the
// sound settings then drive it with the music or the ambient slider).
class AudioSelector : public SelectorBase<std::shared_ptr<engine::AudioClip>> {
public:
    std::vector<bool> isMusic;

    bool GetIsCurrentMusic() const { return isCurrentMusic; }
    void SetIsCurrentMusic(bool music) { isCurrentMusic = music; }

protected:
    void OnSelect(const std::shared_ptr<engine::AudioClip>& clip) override;

private:
    bool isCurrentMusic = false;
};

}  // namespace Tarsel
