#pragma once

namespace Tarsel {

// Start-up of a platform layer, created by its class name from a setting.
class IInitializer {
public:
    virtual ~IInitializer() = default;
    virtual void Initialize() = 0;
};

}  // namespace Tarsel
