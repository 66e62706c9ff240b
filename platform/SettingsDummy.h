#pragma once

#include <string>

#include "core/SingletonComponent.h"

namespace Tarsel {

// The development user and rig settings used where no headset platform answers.
class SettingsDummy : public SingletonComponent<SettingsDummy> {
public:
    std::string UserId;
    std::string DisplayName;
    bool is6DOFInEditor = false;
};

}  // namespace Tarsel
