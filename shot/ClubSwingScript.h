#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace Tarsel {

class Club;

// Swings a club without tracked hands: the hand holder turns at a steady rate about a pivot
// above the ball, in an upright plane along the club path, so that the head meets the ball at
// the given attack angle. The shot tool and the tests swing the club models with it. Angles in
// degrees (path and face positive to the right of the target), speeds in m/s.
class ClubSwingScript : public engine::Component {
public:
    engine::Ref<Club> club;
    // Put so that the club's swing centre is the pivot.
    engine::Ref<engine::Transform> headset;
    engine::Vector3 ballPosition;
    engine::Vector3 target = engine::Vector3::forward();
    // The head's travel per fixed step over the step's length.
    float headSpeed = 40.0f;
    float attackAngle = 0.0f;
    float pathAngle = 0.0f;
    float faceAngle = 0.0f;
    // How far from the pivot the hands turn.
    float handRadius = 0.7f;
    // Degrees of arc before and after the contact.
    float backswing = 120.0f;
    float followThrough = 90.0f;
    // The head passes this far to the side of the ball's centre (positive to the right).
    float sideOffset = 0.0f;

    ClubSwingScript();

    // The club at the top of the backswing, still.
    void Address();
    // Starts the downswing; it runs through the follow-through and stops there.
    void Swing();
    bool swinging() const { return swinging_; }
    bool finished() const { return finished_; }
    // Degrees of arc from the bottom of the swing, positive past it.
    float angleNow() const { return angle_; }

    void FixedUpdate() override;

    engine::Vector3 Pivot() const;
    // The head's distance from the pivot.
    float HeadRadius() const;
    // Where the hands are and how they are turned at an arc angle.
    void PoseAt(float angle, engine::Vector3& position, engine::Quaternion& rotation) const;

private:
    engine::Vector3 PathDirection() const;
    void Place(float angle);

    float angle_ = 0.0f;
    bool swinging_ = false;
    bool finished_ = false;
};

}  // namespace Tarsel
