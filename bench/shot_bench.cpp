// A full drive in the aerodynamic model, from impact to rest, on a course-size terrain mesh
// (600 m by 300 m, 2 m cells: 90,000 triangles) with a fairway lie over it: CPU time per shot
// and the real-time factor (simulated seconds per CPU second).
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/MeshGeometrySource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/TerrainData.h"
#include "kits/CourseKit.h"
#include "scenes/BallAssembly.h"
#include "shot/BallRadiusAndMass.h"
#include "shot/BallSpinV2.h"
#include "shot/BallState.h"
#include "shot/ClubTourAverages.h"
#include "shot/LaunchMath.h"

namespace {

using namespace Tarsel;
using engine::Vector3;

constexpr float kStep = 0.02f;
constexpr int kCellsX = 150;
constexpr int kCellsZ = 300;
constexpr float kCell = 2.0f;

// Gentle swells, no steeper than about 2 degrees, so that a rolling ball comes to rest.
float Height(float x, float z) {
    // The two waves add up to at most 0.4 m above or below zero, and the height field relies on
    // that through kLow. The steepest possible slope is about 0.032, or 1.8 degrees. Raising an
    // amplitude means checking both limits.
    return 0.3f * std::sin(x * 0.05f) * std::cos(z * 0.04f) +
           0.1f * std::sin(x * 0.11f + z * 0.07f);
}

class FairwayMesh : public engine::MeshGeometrySource {
public:
    // Builds 151 by 301 vertices, row by row with x running fastest. They span x from -150 to 150
    // m and z from -20 to 580 m, so the tee at the origin has 20 m of ground behind it.
    FairwayMesh() {
        for (int z = 0; z <= kCellsZ; ++z) {
            for (int x = 0; x <= kCellsX; ++x) {
                const float px = static_cast<float>(x - kCellsX / 2) * kCell;
                const float pz = static_cast<float>(z) * kCell - 20.0f;
                positions_.emplace_back(px, Height(px, pz), pz);
            }
        }
        for (int z = 0; z < kCellsZ; ++z) {
            for (int x = 0; x < kCellsX; ++x) {
                // a and b are the cell's corners on the near and far row. The first cell has a = 0
                // and b = 151, giving triangles (0, 151, 1) and (151, 152, 1). Both are wound the
                // same way, so their faces point to the same side.
                const int a = z * (kCellsX + 1) + x;
                const int b = a + kCellsX + 1;
                indices_.insert(indices_.end(), {a, b, a + 1, b, b + 1, a + 1});
            }
        }
    }
    const std::vector<Vector3>& vertices() const override { return positions_; }
    const std::vector<int>& triangles() const override { return indices_; }
    // The mesh has no texture coordinates; both uv sets return the same empty vector.
    const std::vector<engine::Vector2>& uv() const override { return none_; }
    const std::vector<engine::Vector2>& uv2() const override { return none_; }

private:
    std::vector<Vector3> positions_;
    std::vector<int> indices_;
    std::vector<engine::Vector2> none_;
};

// The mesh is shared, not copied. In the mesh variant terrain and fairway use the same geometry
// and differ only in tag and layer.
void AddSurface(const std::shared_ptr<const FairwayMesh>& mesh, const char* tag, int layer) {
    engine::SceneObject& object = engine::SceneObject::Create(tag);
    object.SetTag(tag);
    object.SetLayer(layer);
    object.AddComponent<engine::MeshCollider>().SetSharedMesh(mesh);
}

// The same terrain as a height field: samples at the mesh's vertices, as shares of 2 * kLow above
// the field's origin.
constexpr float kLow = 0.5f;  // below every height
void AddHeightField(const char* tag, int layer) {
    // The samples follow the same order and spacing as the vertices of FairwayMesh, so the two
    // surfaces agree at every grid point. A change to one grid must be made in the other.
    std::vector<float> shares;
    for (int z = 0; z <= kCellsZ; ++z) {
        for (int x = 0; x <= kCellsX; ++x) {
            const float px = static_cast<float>(x - kCellsX / 2) * kCell;
            const float pz = static_cast<float>(z) * kCell - 20.0f;
            // Maps heights from -0.5 to 0.5 onto 0 to 1. A height of 0.4 becomes 0.9; the vertical
            // size of 1 m and the origin at -0.5 then turn it back into 0.4.
            shares.push_back((Height(px, pz) + kLow) / (2 * kLow));
        }
    }
    auto data = std::make_shared<engine::TerrainData>();
    data->SetHeights(kCellsX + 1, kCellsZ + 1, std::move(shares));
    data->SetSize(Vector3(kCellsX * kCell, 2 * kLow, kCellsZ * kCell));
    engine::SceneObject& object = engine::SceneObject::Create(tag);
    object.SetTag(tag);
    object.SetLayer(layer);
    // The object's position is the corner of the first sample, not the middle of the field, hence
    // the half width to the left and 20 m back.
    object.transform().SetPosition(
        Vector3(static_cast<float>(-kCellsX / 2) * kCell, -kLow, -20.0f));
    object.AddComponent<engine::TerrainCollider>().SetTerrainData(data);
}

// The game's played ball (the scene builders' own), in the aerodynamic model.
BallState& Ball() {
    BallState& ball = Scenes::BuildPlayedBall(engine::SceneObject::Create("Ball"));
    ball.SetPhysicsVersion(1);
    return ball;
}

void DriveFromImpactToRest(benchmark::State& state, bool heightField) {
    engine::World world;
    // The scope must be open before the scene and its objects are created, and it stays open for
    // the whole run.
    const engine::World::Scope scope = world.Enter();
    world.scenes().Create("Course");
    golftest::CourseKit kit;
    auto mesh = std::make_shared<const FairwayMesh>();
    // Only the terrain depends on the flag. The fairway over it is the mesh in both variants, so
    // the two benchmarks differ in the collider below it alone.
    if (heightField) {
        AddHeightField("terrain", golftest::CourseKit::kTerrainLayer);
    } else {
        AddSurface(mesh, "terrain", golftest::CourseKit::kTerrainLayer);
    }
    AddSurface(mesh, "rough1", golftest::CourseKit::kSurfaceLayer);
    BallState& ball = Ball();
    engine::Rigidbody& body = *ball.GetComponent<engine::Rigidbody>();
    BallSpinV2& spin = *ball.GetComponent<BallSpinV2>();

    // The tour driver's launch, straight down the fairway.
    const ClubTourAverage& drive = kClubTourAverages[0];
    const float launch = drive.launchDeg * engine::Mathf::Deg2Rad;
    const float speed = drive.ballMph * LaunchMath::kMphToMs;
    const Vector3 velocity(0.0f, speed * std::sin(launch), speed * std::cos(launch));
    // The ground height at the origin is 0, so the ball's centre starts exactly one radius above
    // it.
    const Vector3 tee(0.0f, Height(0.0f, 0.0f) + golftest::CourseKit::kBallRadius, 0.0f);

    double simulated = 0.0;
    double cpu = 0.0;
    int shots = 0;
    int unfinished = 0;
    for (auto _ : state) {
        // Puts the ball back into the same resting state before each shot, because the last one
        // left it down the course. This happens before the clock is read and isn't part of the CPU
        // time reported.
        body.SetPosition(tee);
        body.SetVelocity(Vector3::zero());
        ball.data.state = BallState::State::Stop;
        ball.data.stopNotified = false;
        const std::clock_t start = std::clock();
        ball.SaveHitPosition();
        ball.OnClubHit();
        body.SetUseGravity(true);
        // Velocity and spin are set after OnClubHit, so these launch values stand whatever the hit
        // itself does to them.
        body.SetVelocity(velocity);
        // Turning about -x while flying along +z moves the top of the ball backwards: this is
        // backspin, which lifts the ball.
        spin.spinAxis = Vector3(-1.0f, 0.0f, 0.0f);
        spin.spinRate = drive.spinRpm / LaunchMath::kRadPerSecToRpm;
        spin.sliding = false;
        int frames = 0;
        // The limit of 6000 frames is 120 simulated seconds. A ball still moving then is counted
        // as unfinished instead of holding up the run for ever. Frames are run one at a time so
        // that the shot ends on the frame where the ball stops.
        while (ball.IsHit() && frames < 6000) {
            world.RunFrames(1, kStep);
            ++frames;
        }
        // std::clock counts processor time of the whole process, so any worker threads are
        // included and waiting is not.
        cpu += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        simulated += static_cast<float>(frames) * kStep;
        ++shots;
        if (ball.IsHit()) {
            ++unfinished;
        }
        benchmark::DoNotOptimize(body.position());
    }
    state.counters["sim_s_per_shot"] = simulated / shots;
    state.counters["cpu_ms_per_shot"] = 1000.0 * cpu / shots;
    // The clock is coarse and could show no time at all, so a zero is caught before dividing.
    state.counters["realtime_factor"] = cpu > 0.0 ? simulated / cpu : 0.0;
    // Straight-line distance from the tee for the last shot only; the counters above are averages
    // or ratios over all shots.
    state.counters["rest_m"] = (body.position() - tee).magnitude();
    state.counters["unfinished"] = unfinished;
}

// The terrain as a mesh, the fairway's surface mesh over it.
void BM_DriveFromImpactToRest(benchmark::State& state) {
    DriveFromImpactToRest(state, false);
}
BENCHMARK(BM_DriveFromImpactToRest)->Unit(benchmark::kMillisecond);

// The terrain as a height field, the fairway's surface mesh over it.
void BM_DriveOnHeightFieldFromImpactToRest(benchmark::State& state) {
    DriveFromImpactToRest(state, true);
}
BENCHMARK(BM_DriveOnHeightFieldFromImpactToRest)->Unit(benchmark::kMillisecond);

// One aerodynamic flight step alone: the coefficient lookups and the force.
void BM_FlightIteration(benchmark::State& state) {
    // No colliders are added and no frames are run: the method is called directly on a ball with
    // just the components added here.
    engine::World world;
    const engine::World::Scope scope = world.Enter();
    world.scenes().Create("Air");
    engine::SceneObject& ball = engine::SceneObject::Create("Ball");
    ball.AddComponent<BallSpecs>();
    BallSpinV2& spin = ball.AddComponent<BallSpinV2>();
    spin.spinAxis = Vector3(-1, 0, 0);
    Vector3 v(0.0f, 14.0f, 72.0f);
    float w = 280.0f;
    for (auto _ : state) {
        const BallSpinV2::Iteration next = spin.GetFlightIteration(v, w, kStep);
        benchmark::DoNotOptimize(next);
        // Each result feeds the next call, so the spin decays over a realistic range instead of
        // staying at one value. At 50 or below it starts again from 280. The velocity, about 73
        // m/s, stays fixed.
        w = next.spinRate > 50.0f ? next.spinRate : 280.0f;
    }
}
BENCHMARK(BM_FlightIteration);

}  // namespace
