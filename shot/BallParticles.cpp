/*
 * Picks and plays the burst for a stroke. The lie at the hit chooses the list of particle systems,
 * the ball's speed chooses the entry in it, and the burst is placed at the struck spot, pointing
 * along the flight but tilted upwards. The body must already have its launch velocity when
 * OnClubHit runs, because both strength and direction are read from it.
 */
#include "shot/BallParticles.h"

#include <algorithm>
#include <cmath>

#include "account/ClubSelector.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/ClubType.h"

namespace Tarsel {

using engine::Vector3;

namespace {

// The other players' club selectors are not known here: their strikes count as not a wood.
bool StrikerHoldsAClassicWood() {
    TurnManager* tm = TurnManager::instance();
    if (tm != nullptr && !tm->IsLocalPlayerTurn()) {
        return false;
    }
    GolfManager* gm = GolfManager::instance();
    const Club* club =
        gm != nullptr && gm->clubSelector ? gm->clubSelector->GetSelectedClub() : nullptr;
    return club != nullptr && club->clubType == ClubType::ClassicWood;
}

}  // namespace

// The speed range is cut into maxLevels + 1 equal steps, and the lowest gives no burst. With the
// defaults 15 m/s gives 1, 30 gives 2, and 45 or more gives 3. Sand counts the speed four times,
// so 10 m/s from a bunker is taken as 40 and gives 2.
int BallParticles::Level(float speed, bool bunker) const {
    if (!(maxForce > 0.0f)) {
        return 0;
    }
    const float strength = (bunker ? speed * 4.0f : speed) / maxForce;
    const int level = static_cast<int>(strength * static_cast<float>(maxLevels + 1));
    return std::clamp(level, 0, maxLevels);
}

void BallParticles::OnClubHit() {
    const BallState* ball = GetComponent<BallState>();
    const engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (ball == nullptr || body == nullptr || ball->IsAtGreen() || StrikerHoldsAClassicWood()) {
        return;
    }
    const bool bunker = ball->IsAtBunker();
    const int level = Level(body->velocity().magnitude(), bunker);
    if (level < 1) {
        return;
    }
    const std::vector<engine::Ref<engine::ParticleSystem>>* systems = nullptr;
    // The bunker wins over the grass flags; a lie that is neither leaves systems null and throws
    // nothing up.
    if (bunker) {
        systems = &particlesBunker;
    } else if (ball->data.atGrass || ball->data.atRough2 || ball->data.atRough3) {
        systems = &particlesGrass;
    }
    if (systems == nullptr || static_cast<int>(systems->size()) < level) {
        return;
    }
    engine::ParticleSystem* burst = (*systems)[static_cast<std::size_t>(level - 1)].get();
    if (burst == nullptr) {
        return;
    }
    Vector3 direction = body->velocity().normalized();
    // A flight already within angleIncrement of straight up is left alone, as the tilt would carry
    // it past the vertical.
    if (Vector3::Angle(direction, Vector3::up()) > angleIncrement) {
        // Turned in the plane of the flight and the vertical.
        const Vector3 towardsUp =
            (Vector3::up() - direction * Vector3::Dot(direction, Vector3::up())).normalized();
        const float a = angleIncrement * engine::Mathf::Deg2Rad;
        direction = direction * std::cos(a) + towardsUp * std::sin(a);
    }
    engine::Transform& t = burst->transform();
    t.SetPosition(ball->data.hitPosition + positionIncrement);
    if (direction.magnitude() > 0.0f) {
        t.SetRotation(engine::Quaternion::LookRotation(direction));
    }
    burst->gameObject().SetActive(true);
    burst->Play();
}

}  // namespace Tarsel
