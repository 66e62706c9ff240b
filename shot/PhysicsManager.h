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

    void Start() override;
    void Initialize();
    void SetPhysicsVersion(std::int32_t version);
    std::int32_t GetPhysicsVersion();

private:
    void _setPhysicsVersion(std::int32_t version);

    std::int32_t physicsVersion_ = -1;
    bool initialized_ = false;
};

}  // namespace Tarsel
