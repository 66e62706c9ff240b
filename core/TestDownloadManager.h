#pragma once

#include "engine/core/Component.h"

namespace Tarsel {

// Developer aid: downloads one reward picture at start and shows it on its object's sprite
// renderer, to check the picture downloads on a device.
class TestDownloadManager : public engine::Component {
public:
    static constexpr const char* kPath = "rewards/56_1.png";

    void Start() override;
};

}  // namespace Tarsel
