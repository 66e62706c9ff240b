#pragma once

#include "core/SetTextLocalizationComponent.h"
#include "core/UnitTexts.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RichText.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

// The distance box of the ball: from where it was hit, or to the hole, and for the target-shot
// iron event the distance off the line. The unit words follow the size of the number.
class ScoreDistance : public engine::Component {
public:
    engine::Ref<engine::SceneObject> boxLine;
    engine::Ref<SetTextLocalizationComponent> lblDistance;
    engine::Ref<engine::RichText> txtDistance;
    engine::Ref<engine::RichText> txtLine;
    engine::Ref<UnitTexts> txtDistanceUnits;
    engine::Ref<UnitTexts> txtLineUnits;
    // Follows the live ball every frame instead of the last scored shot.
    bool updateRealtime = false;
    bool initialized = false;

    void Update() override;
    // Display units.
    virtual float GetDistanceOrigin();
    virtual float GetDistanceHole();
    // Below 0 when there is no line.
    virtual float GetDistanceLine();
    virtual void UpdatePanel();

    void Initialize();
    // Whole main units, or the sub-units below one (centimetres, inches).
    static void SetDistance(engine::RichText* text, UnitTexts* units, float distance, bool useFeet);
};

// The target-shot box: it changes only when asked.
class ScoreDistanceZELK : public ScoreDistance {
public:
    void Update() override {}
};

// The driving range's box: it changes only when asked.
class ScoreDistanceDR : public ScoreDistanceZELK {};

}  // namespace Tarsel
