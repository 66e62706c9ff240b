#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/ITriggerListener.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace Tarsel {

class Hole;

// The ordered holes of the putting green and of mini golf.
class PGHoleManager : public engine::Component, public ITriggerListener {
public:
    std::vector<engine::Ref<Hole>> holes;
    float holeOffset = 0.0f;

    // The hole whose camera, trigger and flag are on; the others are off.
    void ActivateHole(int index);
    // Marks a hole's flag as finished; indexes below 1 or past the list are ignored.
    void FinishHole(int index);
    Hole* GetCurrentHole() const;
    int GetCurrentHoleIndex() const { return currentHole_; }
    // Selects the game's first target hole; on the putting green it is also activated.
    void Initialize();
    // A hole's camera zone: `go` is the notifier's data, the hole's own object.
    void OnTriggerNotifierEnter(engine::SceneObject* go, engine::Collider& other) override;
    void OnTriggerNotifierExit(engine::SceneObject* go, engine::Collider& other) override;
    // The hole nearest the ball (least |dx| + |dz|) becomes the current one.
    void SelectClosestHole();
    void SelectHole(int index);
    void SetupHoles(bool setHeight, bool initializeFlags);

    bool IsFinished(int index) const;
    int GetActiveHole() const { return activeHole_; }

private:
    int currentHole_ = -1;
    int activeHole_ = -1;
    std::vector<bool> finished_;
};

}  // namespace Tarsel
