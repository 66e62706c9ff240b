/*
 * Keeps up to eight downward ray answers that hold for one physics query stamp and one ball, and
 * passes a ray it has not seen on to BallRay.
 */
#include "shot/BallRayMemo.h"

#include "shot/BallRay.h"

namespace Tarsel {

bool BallRayMemo::Cast(const engine::SceneObject& ball, const engine::Vector3& from,
                       float maxDistance, int mask, engine::RaycastHit& hit) {
    const engine::Physics::QueryStamp stamp = engine::Physics::CurrentQueryStamp();
    if (!(stamp == stamp_) || ball_ != &ball) {
        stamp_ = stamp;
        ball_ = &ball;
        count_ = 0;
    }
    for (std::size_t i = 0; i < count_; ++i) {
        const Answer& answer = answers_[i];
        // Exact equality: a ray from anywhere else is another ray.
        if (answer.from == from && answer.maxDistance == maxDistance && answer.mask == mask) {
            // A miss is remembered too, and then hit is left as the caller passed it.
            if (answer.found) {
                hit = answer.hit;
            }
            return answer.found;
        }
    }
    const bool found = BallRay::Cast(ball, from, maxDistance, mask, hit);
    // Once eight answers are held, a further ray is still cast but not stored.
    if (count_ < kAnswers) {
        Answer& answer = answers_[count_++];
        answer.from = from;
        answer.maxDistance = maxDistance;
        answer.mask = mask;
        answer.found = found;
        if (found) {
            answer.hit = hit;
        }
    }
    return found;
}

}  // namespace Tarsel
