#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "online/TrajectoryCalculator.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

class Club;

// A hole's plan for computer opponents: control points from the tee toward the hole. A shot is
// planned against several targets along the line to the next control point, and the best of
// their results is played, keeping out of water, bounds and bunkers and refusing short advances
// when it can.
class ShotPlan : public engine::Component {
public:
    using SampleResult = TrajectoryCalculator::SampleResult;

    std::vector<engine::Vector3> controlPoints;
    int interpolate = 0;
    float minAdvance = 1.0f;
    bool enableDebug = false;
    // Zones (normally inactive) from which the opponent plays by free sampling; a zone's first
    // child marks the point the samples are judged against.
    engine::Ref<engine::SceneObject> exceptionZones;
    int exceptionZoneMask = 0;
    engine::Ref<TrajectoryCalculator> trajectory;
    std::vector<engine::Vector3> pointsToTest;
    int testedPoints = 0;
    std::vector<SampleResult> results;
    TrajectoryCalculator::OnFinished onCalcFinished;
    engine::Ref<Club> currentClub;

    void CalculateShot(Club& club, TrajectoryCalculator::OnFinished onFinished);
    bool GetNextPointPosition(const engine::Vector3& ballPos, engine::Vector3& controlPoint) const;
    int GetClosestControlPointId(const engine::Vector3& ballPos) const;
    bool GetPointForExceptionZone(engine::Vector3& dstPoint) const;

private:
    void TestPoints(const SampleResult* result);
    const SampleResult* ChooseBestResult(bool allowOut, bool allowBunker,
                                         bool allowLowAdvance) const;
    TrajectoryCalculator* Trajectory();
};

}  // namespace Tarsel
