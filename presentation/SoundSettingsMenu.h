#pragma once

#include "engine/core/Ref.h"
#include "platform/MenuBase.h"
#include "presentation/SoundSettings.h"

namespace Tarsel {

// The settings screen: each opening shows the stored volumes again.
class SoundSettingsMenu : public MenuBase {
public:
    engine::Ref<SoundSettings> soundSettings;

    void Open() override;
    void Close() override;
};

}  // namespace Tarsel
