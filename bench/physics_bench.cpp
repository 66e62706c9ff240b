// A golf ball on a 20,000-triangle terrain mesh: physics steps per second while it rolls and
// bounces, 1,000 downward raycasts, and the real-time factor of one shot from launch to rest.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/MeshGeometrySource.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;
constexpr int kCells = 100;  // 100 x 100 quads: 20,000 triangles
constexpr float kSize = 200.0f;

float Height(float x, float z) {
    return 0.4f * std::sin(x * 0.15f) * std::cos(z * 0.11f) + 0.15f * std::sin(x * 0.6f + z * 0.4f);
}

class TerrainMesh : public MeshGeometrySource {
public:
    TerrainMesh() {
        for (int z = 0; z <= kCells; ++z) {
            for (int x = 0; x <= kCells; ++x) {
                const float px =
                    static_cast<float>(x) * kSize / static_cast<float>(kCells) - kSize / 2;
                const float pz =
                    static_cast<float>(z) * kSize / static_cast<float>(kCells) - kSize / 2;
                positions_.emplace_back(px, Height(px, pz), pz);
            }
        }
        for (int z = 0; z < kCells; ++z) {
            for (int x = 0; x < kCells; ++x) {
                const int a = z * (kCells + 1) + x;
                const int b = a + kCells + 1;
                indices_.insert(indices_.end(), {a, b, a + 1, b, b + 1, a + 1});
            }
        }
    }
    const std::vector<Vector3>& vertices() const override { return positions_; }
    const std::vector<int>& triangles() const override { return indices_; }
    const std::vector<Vector2>& uv() const override { return none_; }
    const std::vector<Vector2>& uv2() const override { return none_; }

private:
    std::vector<Vector3> positions_;
    std::vector<int> indices_;
    std::vector<Vector2> none_;
};

struct Course {
    World world;
    World::Scope scope{world};
    Rigidbody* ball = nullptr;

    Course() {
        Scene& scene = world.scenes().Create("Range");
        Physics::SetAutoSimulation(false);
        SceneObject& terrain = scene.CreateObject("Terrain");
        terrain.SetTag("terrain");
        auto& mesh = terrain.AddComponent<MeshCollider>();
        mesh.SetSharedMesh(std::make_shared<TerrainMesh>());
        auto turf = std::make_shared<PhysicMaterial>("turf");
        turf->bounciness = 0.5f;
        turf->dynamicFriction = turf->staticFriction = 0.4f;
        mesh.SetSharedMaterial(turf);

        SceneObject& object = scene.CreateObject("Ball");
        object.SetTag("ball");
        object.AddComponent<SphereCollider>().SetRadius(0.021f);
        ball = &object.AddComponent<Rigidbody>();
        ball->SetMass(0.0459f);
        ball->SetDrag(0.3f);  // stands in for the game's own roll decay
        ball->SetAngularDrag(0.05f);
        ball->SetSleepThreshold(0.1f);
        Launch();
    }

    // A short iron shot from one corner of the range towards the middle.
    void Launch() {
        ball->SetPosition(Vector3(-80, Height(-80, -80) + 0.03f, -80));
        ball->SetAngularVelocity(Vector3::zero());
        ball->SetVelocity(Vector3(15, 15, 15));
    }
    bool Rested() const {
        const Vector3 p = ball->position();
        return ball->IsSleeping() || ball->velocity().magnitude() < 0.05f ||
               std::fabs(p.x) > kSize / 2 || std::fabs(p.z) > kSize / 2 || p.y < -5;
    }
};

void BM_BallOnTerrainStep(benchmark::State& state) {
    Course course;
    for (auto _ : state) {
        Physics::Simulate(kStep);
        if (course.Rested()) {
            course.Launch();
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["triangles"] = 2 * kCells * kCells;
}
BENCHMARK(BM_BallOnTerrainStep);

void BM_ThousandRaycastsOnTerrain(benchmark::State& state) {
    Course course;
    std::vector<Vector3> origins;
    for (int i = 0; i < 1000; ++i) {
        origins.emplace_back(std::fmod(static_cast<float>(i) * 37.3f, kSize) - kSize / 2, 50.0f,
                             std::fmod(static_cast<float>(i) * 91.7f, kSize) - kSize / 2);
    }
    RaycastHit hit;
    int hits = 0;
    for (auto _ : state) {
        for (const Vector3& origin : origins) {
            hits += Physics::Raycast(origin, Vector3::down(), hit) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandRaycastsOnTerrain)->Unit(benchmark::kMicrosecond);

// Simulated time over the wall time it took, for one shot from launch to rest.
void BM_ShotToRest(benchmark::State& state) {
    Course course;
    double simulated = 0.0;
    double wall = 0.0;
    int steps = 0;
    for (auto _ : state) {
        course.Launch();
        const auto start = std::chrono::steady_clock::now();
        int n = 0;
        while (!course.Rested() && n < 50 * 120) {
            Physics::Simulate(kStep);
            ++n;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += static_cast<float>(n) * kStep;
        steps = n;
    }
    state.counters["steps_to_rest"] = steps;
    state.counters["real_time_factor"] = wall > 0.0 ? simulated / wall : 0.0;
}
BENCHMARK(BM_ShotToRest)->Unit(benchmark::kMillisecond);

}  // namespace
