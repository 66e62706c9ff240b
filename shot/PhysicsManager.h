#pragma once

#include <cstdint>
#include <string>

#include "core/SingletonComponent.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

class BallState;
class ClubSpeedBoost;

// Holds the local player's choice of flight model: 0 arcade, 1 aerodynamic.
class PhysicsManager : public SingletonComponent<PhysicsManager> {
public:
    engine::Ref<BallState> ball;
    std::int32_t defaultPhysicsVersion = 1;
    std::int32_t debugPhysicsVersion = -1;
    engine::Ref<engine::SceneObject> btnMoreInfo;
    engine::Ref<ClubSpeedBoost> clubSpeedBoost;
    std::string prefsPhysicsVersionKey = "PhysicsVersion3";
    // The applied version; -1 until the first application.
    std::int32_t physicsVersion = -1;
    bool initialized = false;

    void Start() override;
    // The stored choice, or the default (stored on first run); in the editor a debug version
    // above 0 is applied instead and nothing is stored.
    void Initialize();
    // Applies the version and stores it.
    void SetPhysicsVersion(std::int32_t version);
    std::int32_t GetPhysicsVersion();

private:
    void _setPhysicsVersion(std::int32_t version);
};

}  // namespace Tarsel
