#pragma once

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "round/GameLogicPG.h"

namespace Tarsel {

// Mini golf: the putting green's rules over one course per hole.
class GameLogicMG : public GameLogicPG {
public:
    // The floors of the courses; course n's colliders are children of "Hole<n>".
    static constexpr int kCourseLayerMask = 0x10000;
    static constexpr float kProbeHeight = 2.0f;
    static constexpr float kProbeLength = 10.0f;

    std::vector<engine::Ref<engine::SceneObject>> courses;

    void OnStarted() override;
    void OnStopBall() override;
    void GoNextTarget() override;
    // The course of the hole being played (read from the scene start-up when not yet known).
    engine::SceneObject* GetCurrentCourse();
    // The zero-based course under a position, or -1 (off every course, or on its bounds).
    static int GetHoleIdAtPosition(const engine::Vector3& position);
    int GetHoleIdAtBallPosition();

private:
    void ReadCourses();
};

}  // namespace Tarsel
