/*
 * Plays one swing from start to rest in a world built for that call, and returns what it measured.
 * The weather and the delivery go in first, then the ball settles, the club is raised while
 * disarmed, and the swing runs until the ball is hit or the swing ends. The launch numbers are
 * read at the hit, and the world is then stepped frame by frame to find apex, landing and rest.
 * Distances are taken from the ball's settled position.
 */
#include "tools/ShotRange.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "kits/ShotRig.h"
#include "round/GolfManager.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/ClubSwingScript.h"
#include "shot/LaunchMath.h"
#include "shot/WeatherManager.h"

namespace Tarsel::Tools {

using engine::Vector3;

namespace {

constexpr float kStep = 0.02f;

}  // namespace

ShotResult ShotRange::Play(const ShotToolOptions& options) {
    engine::World world;
    // Declared after the world, so it is destroyed before it; everything below relies on being
    // inside this scope.
    const engine::World::Scope scope = world.Enter();
    // The range runs without the game's web services, which the round manager calls at its
    // start; every other fault goes to standard error.
    const engine::LogSubscription faults = engine::Log::Subscribe(
        [](const std::string& message, const std::string&, engine::LogType type) {
            const bool fault = type == engine::LogType::Error ||
                               type == engine::LogType::Exception ||
                               type == engine::LogType::Assert;
            if (fault && message.find("no web-service client") == std::string::npos) {
                std::fprintf(stderr, "%s\n", message.c_str());
            }
        });
    world.scenes().Create("Range");
    golftest::ShotRig r(options.club);
    ShotResult result;
    if (auto* weather = r.gm->gameObject().GetComponent<WeatherManager>()) {
        weather->SetWindVelocity(options.windSpeed, options.windDirection);
        weather->temperature = options.temperatureC;
        weather->humidity = options.humidity;
        weather->altitude = options.altitudeM;
        // Read after the settings above, so it reflects the requested air; without a weather
        // component it stays 0.
        result.airDensity = weather->GetAirDensity(true);
    }
    r.swing->headSpeed = options.clubSpeedMph * LaunchMath::kMphToMs;
    r.swing->attackAngle = options.attackDeg;
    r.swing->pathAngle = options.pathDeg;
    r.swing->faceAngle = options.faceDeg;
    if (options.arcade) {
        r.ball->SetPhysicsVersion(0);
        result.model = "arcade";
    }

    // The ball settles; the club is disarmed while the hands jump to the top of the backswing.
    world.RunFrames(10, kStep);
    r.club->enableHit = false;
    r.swing->Address();
    world.RunFrames(5, kStep);
    r.club->enableHit = true;
    world.RunFrames(60, kStep);
    // Taken only once the ball has settled, since carry, total, side and apex are all measured
    // from here.
    const Vector3 start = r.body->position();
    r.swing->Swing();
    // The wait also ends when the swing finishes, so a miss doesn't use up all 500 frames (10 s).
    // That is why the hit is tested again.
    if (!world.RunUntil([&] { return r.ball->IsHit() || r.swing->finished(); }, 500, kStep) ||
        !r.ball->IsHit()) {
        return result;
    }
    result.struck = true;
    result.predictedCarry = LaunchMath::Flat(r.ball->GetPositionToFall() - start).magnitude();
    const Club::LaunchRecord& launch = r.club->lastLaunch;
    result.clubMph = launch.clubHeadSpeed * LaunchMath::kMsToMph;
    result.attackDeg = launch.attackAngle;
    result.dynamicLoftDeg = launch.dynamicLoft;
    result.ballMph = launch.ballSpeed * LaunchMath::kMsToMph;
    result.launchDeg = launch.launchAngle;
    result.spinRpm = launch.totalSpin * LaunchMath::kRadPerSecToRpm;
    result.spinAxisDeg = launch.spinAxisDeg;
    if (options.arcade) {
        // The arcade launch has no club numbers: the ball's own speed and climb as it leaves.
        const Vector3 v = r.body->velocity();
        result.ballMph = v.magnitude() * LaunchMath::kMsToMph;
        // The angle whose sine is the vertical share of the speed, turned from radians into
        // degrees: 10 m/s up out of 20 m/s gives asin(0.5), or 30 degrees. The test keeps a
        // motionless ball from dividing by zero.
        result.launchDeg = v.magnitude() > 0.0f ? std::asin(v.y / v.magnitude()) * 57.29578f : 0.0f;
        result.spinRpm = 0.0f;
    }

    const auto flat = [&](const Vector3& p) { return LaunchMath::Flat(p - start).magnitude(); };
    bool airborne = false;
    bool landed = false;
    int frames = 0;
    // 120 s at 0.02 s a frame is 6000 frames, which bounds the loop if the ball never comes to
    // rest.
    const int maxFrames = static_cast<int>(120.0f / kStep);
    while (frames < maxFrames && r.ball->IsHit()) {
        world.RunFrames(1, kStep);
        ++frames;
        const Vector3 p = r.body->position();
        result.apex = std::max(result.apex, p.y - start.y);
        // The ball starts on the ground, so a ground contact counts as the landing only after it
        // has climbed 5 cm.
        if (!airborne && p.y > start.y + 0.05f) {
            airborne = true;
        }
        if (airborne && !landed && r.ball->IsTouchingGround()) {
            landed = true;
            result.carry = flat(p);
            result.flightSeconds = static_cast<float>(frames) * kStep;
        }
    }
    const Vector3 rest = r.body->position();
    result.rested = r.ball->IsStopped();
    result.total = flat(rest);
    // A putt or a topped shot may never climb 5 cm: its carry is then the whole distance, and with
    // flightSeconds still 0 all its time counts as roll.
    if (!landed) {
        result.carry = result.total;
    }
    result.side = rest.x - start.x;
    result.rollSeconds = static_cast<float>(frames) * kStep - result.flightSeconds;
    result.restLie = r.ball->GetTurfZone();
    return result;
}

}  // namespace Tarsel::Tools
