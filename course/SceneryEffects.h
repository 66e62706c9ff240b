#pragma once

#include <cstdint>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
class TerrainCollider;
class Text;
}  // namespace engine

namespace Tarsel {

class ShoalManager;

// One fish of a pond; it only knows its shoal.
class Shoal : public engine::Component {
public:
    float speed = 0.0f;
    engine::Ref<ShoalManager> manager;
    float rotSpeed = 1.0f;
    engine::Ref<engine::SceneObject> water;
};

// The fish of a pond: placed in the water around the manager, never under the ground nor above
// the surface, with new swim goals every 4 to 6 seconds. The fish draw from a generator of
// their own, started from `seed` when the manager starts: the shared one decides lies, weather
// and the opponents' shots, and a pond must not shift those draws.
class ShoalManager : public engine::Component {
public:
    std::int32_t seed = 0;
    engine::Ref<engine::TerrainCollider> terrain;
    engine::Ref<engine::SceneObject> fishPrefab;
    engine::Vector3 goal1;
    engine::Vector3 goal2;
    engine::Vector3 goalActual;
    int waterLevel = 0;
    engine::Vector3 swimLimits{5.0f, 5.0f, 5.0f};
    float timer = 5.0f;
    int numFish = 1;
    std::vector<engine::Ref<engine::SceneObject>> allFish;
    float minSpeed = 1.0f;
    float maxSpeed = 1.5f;

    // The ground's height at a world point (the terrain's own height when outside it).
    float SampleHeight(const engine::Vector3& point) const;
    // Where a fish drawn at `point` is placed: on the ground when under it, at the surface when
    // above the water.
    engine::Vector3 Place(engine::Vector3 point) const;

    void Start() override;
    void Update() override;

    float terrainOffset = 0.0f;

private:
    float Spread(float limit);

    engine::Random random_;
};

// The detail-level switch of the settings: 0 to 7, shown in its text.
class MaxLodOption : public engine::Component {
public:
    static constexpr int kMaxLevel = 7;

    int _currentLevel = 0;
    engine::Ref<engine::Text> displayText;

    void IncreaseLevel();
    void DecreaseLevel();

    void Start() override;

private:
    void Apply();
};

}  // namespace Tarsel
