/*
 * Stocks a pond with fish around the manager, keeps renewing their swim goals, and drives a
 * detail-level switch. Start seeds the generator before drawing positions and speeds, and Update
 * draws goals from that same generator when its countdown runs out. No fish is moved here: one
 * with a Shoal gets a reference back to the manager, which holds the current goal.
 */
#include "course/SceneryEffects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/TerrainData.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/ui/Text.h"

namespace Tarsel {

float ShoalManager::Spread(float limit) {
    return random_.Range(-limit, limit);
}

float ShoalManager::SampleHeight(const engine::Vector3& point) const {
    if (!terrain || !terrain->terrainData()) {
        return 0.0f;
    }
    const engine::TerrainData& data = *terrain->terrainData();
    const engine::Vector3 origin = terrain->transform().position();
    const engine::Vector3 size = data.size();
    // Turns the point into a fraction of the terrain: with origin 100 and size 200, x = 150 gives
    // 0.25. Clamping makes a point outside read the nearest edge, and a zero size avoids the
    // division.
    const float u = size.x > 0.0f ? std::clamp((point.x - origin.x) / size.x, 0.0f, 1.0f) : 0.0f;
    const float v = size.z > 0.0f ? std::clamp((point.z - origin.z) / size.z, 0.0f, 1.0f) : 0.0f;
    return origin.y + data.GetInterpolatedHeight(u, v);
}

engine::Vector3 ShoalManager::Place(engine::Vector3 point) const {
    point.y = std::max(point.y, SampleHeight(point));
    // The water limit comes last so that it wins where ground rises above the surface: with ground
    // at 3 and water at 2, a point at 1 goes to 3, then to 2.
    point.y = std::min(point.y, static_cast<float>(waterLevel));
    return point;
}

void ShoalManager::Start() {
    random_.InitState(seed);
    // Set before the prefab check because Update uses it as the lower goal height even when no
    // fish are made.
    terrainOffset = terrain ? terrain->transform().position().y : 0.0f;
    if (!fishPrefab) {
        return;
    }
    const engine::Vector3 centre = transform().position();
    for (int i = 0; i < numFish; ++i) {
        const engine::Vector3 drawn =
            centre +
            engine::Vector3(Spread(swimLimits.x), Spread(swimLimits.y), Spread(swimLimits.z));
        // Under the manager, so that the fish go with the pond's scene whichever scene is
        // active when they are made.
        engine::SceneObject& fish = engine::Instantiate(*fishPrefab, transform());
        fish.transform().SetPosition(Place(drawn));
        fish.transform().SetRotation(engine::Quaternion::identity());
        fish.SetActive(true);
        if (auto* shoal = fish.GetComponent<Shoal>()) {
            shoal->manager = this;
            shoal->speed = random_.Range(minSpeed, maxSpeed);
        }
        allFish.emplace_back(&fish);
    }
}

void ShoalManager::Update() {
    timer -= engine::Time::deltaTime();
    if (timer > 0.0f) {
        return;
    }
    const engine::Vector3 centre = transform().position();
    const float top = static_cast<float>(waterLevel);
    // Keeps the range in order when the terrain's base lies above the water; both ends are then
    // the surface.
    const float bottom = std::min(terrainOffset, top);
    auto goal = [&] {
        return centre + engine::Vector3(Spread(swimLimits.x), random_.Range(bottom, top),
                                        Spread(swimLimits.z));
    };
    goal1 = goal();
    goal2 = goal();
    timer = static_cast<float>(random_.Range(4, 7));
    goalActual = random_.Range(0, 3) == 0 ? goal1 : goal2;
}

void MaxLodOption::Start() {
    // The cast drops the fraction, so a bias of 1.5 shows as 1, while the setting itself stays as
    // it was until a level is applied.
    _currentLevel = static_cast<int>(engine::GraphicsSettings::lodBias());
    if (displayText) {
        displayText->SetText(std::to_string(_currentLevel));
    }
}

void MaxLodOption::IncreaseLevel() {
    if (_currentLevel <= kMaxLevel - 1) {
        ++_currentLevel;
    }
    Apply();
}

void MaxLodOption::DecreaseLevel() {
    if (_currentLevel > 0) {
        --_currentLevel;
    }
    Apply();
}

void MaxLodOption::Apply() {
    engine::GraphicsSettings::SetLodBias(static_cast<float>(_currentLevel));
    if (displayText) {
        displayText->SetText(std::to_string(_currentLevel));
    }
}

}  // namespace Tarsel
