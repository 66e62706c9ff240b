// A golf ball on a 20,000-triangle terrain mesh and on a height field of the same terrain:
// physics steps per second while it rolls and bounces, beside a minimal hand-written
// sphere-against-height-field step (the floor: x_floor is a step's cost over the floor's);
// 1,000 downward raycasts, and the real-time factor of one shot from launch to rest. Every heap
// allocation of the program is counted, so that a step's allocations show beside its time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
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
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/TerrainData.h"

namespace {
// Initialised at compile time, so it is ready for allocations made before main.
std::atomic<long long> gAllocations{0};
}  // namespace

// Replaces the global operator new for the whole program; the default array form ends up here too.
// Relaxed order is enough because the counter guards no other data.
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, while operator new has to
    // return a valid pointer even for size 0. So one byte is requested instead.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
// Memory from the operator new above comes from malloc, so both forms of delete have to hand it to
// free.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace engine;

constexpr float kStep = 0.02f;
constexpr int kCells = 100;  // 100 x 100 quads: 20,000 triangles
constexpr float kSize = 200.0f;

// The two terms reach at most 0.4 and 0.15, so heights stay within 0.55 of zero.
float Height(float x, float z) {
    return 0.4f * std::sin(x * 0.15f) * std::cos(z * 0.11f) + 0.15f * std::sin(x * 0.6f + z * 0.4f);
}
// With heights within 0.55 of zero, (height + kLow) / (2 * kLow) runs from about 0.04 to 0.96,
// inside the 0 to 1 range of a share.
constexpr float kLow = 0.6f;  // below every height

// Maps a sample index to a position centred on the origin: 0 gives -100, 50 gives 0 and 100 gives
// 100, with 2 units between samples.
float Coordinate(int sample) {
    return static_cast<float>(sample) * kSize / static_cast<float>(kCells) - kSize / 2;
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
                // Vertices are stored row by row along x, 101 to a row; the index arithmetic below
                // relies on this order.
                positions_.emplace_back(px, Height(px, pz), pz);
            }
        }
        for (int z = 0; z < kCells; ++z) {
            for (int x = 0; x < kCells; ++x) {
                // a is the quad's corner at (x, z) and b the one a row further in z. For x = 1, z
                // = 0 they are 1 and 102, giving the triangles (1, 102, 2) and (102, 103, 2).
                const int a = z * (kCells + 1) + x;
                const int b = a + kCells + 1;
                // Both triangles are wound the same way, so the cross product of their first two
                // edges points up. Swapping two indices would turn a face over.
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
    // Stays empty; uv() and uv2() return references and need an object to refer to.
    std::vector<Vector2> none_;
};

struct Course {
    World world;
    // Declared after world, so it is built from a finished world and destroyed before it.
    World::Scope scope{world};
    Rigidbody* ball = nullptr;

    explicit Course(bool heightField = false) {
        Scene& scene = world.scenes().Create("Range");
        // Leaves stepping to the benchmarks, whose explicit Physics::Simulate calls are what gets
        // timed and counted.
        Physics::SetAutoSimulation(false);
        SceneObject& terrain = scene.CreateObject("Terrain");
        terrain.SetTag("terrain");
        auto turf = std::make_shared<PhysicMaterial>("turf");
        turf->bounciness = 0.5f;
        turf->dynamicFriction = turf->staticFriction = 0.4f;
        if (heightField) {
            // The same samples as the mesh's vertices, as shares of 2 * kLow above its origin.
            std::vector<float> shares;
            for (int z = 0; z <= kCells; ++z) {
                for (int x = 0; x <= kCells; ++x) {
                    // Height 0 becomes 0.6 / 1.2 = 0.5. Rows run along x within z, as in the mesh.
                    shares.push_back((Height(Coordinate(x), Coordinate(z)) + kLow) / (2 * kLow));
                }
            }
            auto data = std::make_shared<TerrainData>();
            data->SetHeights(kCells + 1, kCells + 1, std::move(shares));
            data->SetSize(Vector3(kSize, 2 * kLow, kSize));
            // Moves the field's origin to its low corner, so that share 0 lies at y = -0.6 and
            // share 0.5 at -0.6 + 0.5 * 1.2 = 0, matching the mesh's heights.
            terrain.transform().SetPosition(Vector3(-kSize / 2, -kLow, -kSize / 2));
            auto& field = terrain.AddComponent<TerrainCollider>();
            field.SetTerrainData(data);
            field.SetSharedMaterial(turf);
        } else {
            auto& mesh = terrain.AddComponent<MeshCollider>();
            mesh.SetSharedMesh(std::make_shared<TerrainMesh>());
            mesh.SetSharedMaterial(turf);
        }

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
        // The centre starts 0.03 above the ground, more than the ball's radius of 0.021, so the
        // shot begins clear of the terrain.
        ball->SetPosition(Vector3(-80, Height(-80, -80) + 0.03f, -80));
        ball->SetAngularVelocity(Vector3::zero());
        ball->SetVelocity(Vector3(15, 15, 15));
    }
    // Also true once the ball has left the range or dropped below -5, far under the lowest ground,
    // so that callers relaunch it instead of simulating an endless fall.
    bool Rested() const {
        const Vector3 p = ball->position();
        return ball->IsSleeping() || ball->velocity().magnitude() < 0.05f ||
               std::fabs(p.x) > kSize / 2 || std::fabs(p.z) > kSize / 2 || p.y < -5;
    }
};

// The floor: the same shot on the same samples, with nothing but a sphere, gravity, drag and a
// bilinear height field with one contact, bounce and friction.
class HandWrittenStep {
public:
    HandWrittenStep() {
        for (int z = 0; z <= kCells; ++z) {
            for (int x = 0; x <= kCells; ++x) {
                heights_.push_back(Height(Coordinate(x), Coordinate(z)));
            }
        }
        Launch();
    }
    void Launch() {
        p_ = Vector3(-80, Height(-80, -80) + 0.03f, -80);
        v_ = Vector3(15, 15, 15);
    }
    bool Rested() const {
        return v_.magnitude() < 0.05f || std::fabs(p_.x) > kSize / 2 || std::fabs(p_.z) > kSize / 2;
    }
    // Updates the velocity first and moves the ball with the new value, then resolves at most one
    // contact. Drag scales the velocity by 1 - 0.3 * 0.02 = 0.994 a step, the same coefficient as
    // the ball in Course.
    void Step() {
        v_.y -= 9.81f * kStep;
        v_ = v_ * (1.0f - 0.3f * kStep);
        p_ = p_ + v_ * kStep;
        float ground = 0.0f;
        Vector3 normal;
        Sample(p_.x, p_.z, &ground, &normal);
        // Penetration is measured straight down rather than along the normal, and the ball is
        // lifted by the same amount.
        const float depth = ground + kRadius - p_.y;
        if (depth > 0.0f) {
            p_.y += depth;
            const float vn = Vector3::Dot(v_, normal);
            // A ball already moving away from the surface keeps its velocity; handling it as an
            // impact would pull it back.
            if (vn < 0.0f) {
                Vector3 tangent = v_ - normal * vn;
                const float slip = tangent.magnitude();
                // Friction removes at most 0.4 of the normal speed and no more than the slip, so
                // it can stop the sliding but not reverse it. With vn = -2 and slip 5 it takes 0.8
                // and leaves 4.2.
                const float friction = std::min(slip, -vn * 0.4f);
                if (slip > 0.0f) {
                    tangent = tangent * ((slip - friction) / slip);
                }
                // Impacts faster than 1 return half the normal speed, so vn = -2 leaves at 1 along
                // the normal. Slower ones return nothing, which lets the ball settle into rolling.
                v_ = tangent - normal * (vn * (vn < -1.0f ? 0.5f : 0.0f));
            }
        }
    }
    const Vector3& position() const { return p_; }

private:
    static constexpr float kRadius = 0.021f;
    void Sample(float x, float z, float* height, Vector3* normal) const {
        const float cell = kSize / static_cast<float>(kCells);
        // Kept just under 100 so that the cell index is at most 99 and its neighbour at 100 still
        // exists. Step samples before Rested is asked, so a position slightly outside the range
        // can arrive here and takes the edge's values.
        const float fx =
            std::clamp((x + kSize / 2) / cell, 0.0f, static_cast<float>(kCells) - 1e-3f);
        const float fz =
            std::clamp((z + kSize / 2) / cell, 0.0f, static_cast<float>(kCells) - 1e-3f);
        const int ix = static_cast<int>(fx);
        const int iz = static_cast<int>(fz);
        const float u = fx - static_cast<float>(ix);
        const float w = fz - static_cast<float>(iz);
        const auto at = [&](int dx, int dz) {
            return heights_[static_cast<std::size_t>((iz + dz) * (kCells + 1) + ix + dx)];
        };
        const float h00 = at(0, 0);
        const float h10 = at(1, 0);
        const float h01 = at(0, 1);
        const float h11 = at(1, 1);
        *height = (h00 * (1 - u) + h10 * u) * (1 - w) + (h01 * (1 - u) + h11 * u) * w;
        // Slopes of the blended height along x and z; a surface y = h(x, z) has the normal (-dx,
        // 1, -dz) before scaling. A rise of 0.2 across a 2-unit cell gives a slope of 0.1.
        const float dx = ((h10 - h00) * (1 - w) + (h11 - h01) * w) / cell;
        const float dz = ((h01 - h00) * (1 - u) + (h11 - h10) * u) / cell;
        *normal = Vector3(-dx, 1.0f, -dz).normalized();
    }

    std::vector<float> heights_;
    Vector3 p_;
    Vector3 v_;
};

// Nanoseconds of one hand-written step, measured once per run.
double FloorNs() {
    // A static local, so the two million steps run on the first call and later calls return the
    // stored result.
    static const double ns = [] {
        HandWrittenStep ball;
        constexpr int kSteps = 2'000'000;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteps; ++i) {
            ball.Step();
            if (ball.Rested()) {
                ball.Launch();
            }
        }
        benchmark::DoNotOptimize(ball.position());
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                   .count() /
               kSteps;
    }();
    return ns;
}

void StepOnCourse(benchmark::State& state, bool heightField) {
    Course course(heightField);
    const auto start = std::chrono::steady_clock::now();
    long long allocations = 0;
    long long launches = 0;
    for (auto _ : state) {
        // Reading the counter right before and after Simulate keeps allocations by the benchmark
        // loop and by Launch out of the sum.
        const long long before = gAllocations.load(std::memory_order_relaxed);
        Physics::Simulate(kStep);
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        if (course.Rested()) {
            course.Launch();
            ++launches;
        }
    }
    state.counters["allocs_per_step"] =
        static_cast<double>(allocations) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["launches"] = static_cast<double>(launches);
    // Taken before FloorNs is called below, whose first call runs its own long loop. The time
    // covers the whole loop, relaunches and counter reads included.
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.SetItemsProcessed(state.iterations());
    state.counters["x_floor"] = ns / FloorNs();
}

void BM_BallOnTerrainStep(benchmark::State& state) {
    StepOnCourse(state, false);
    state.counters["triangles"] = 2 * kCells * kCells;
}
BENCHMARK(BM_BallOnTerrainStep);

void BM_BallOnHeightFieldStep(benchmark::State& state) {
    StepOnCourse(state, true);
}
BENCHMARK(BM_BallOnHeightFieldStep);

void BM_HandWrittenHeightFieldStep(benchmark::State& state) {
    HandWrittenStep ball;
    for (auto _ : state) {
        ball.Step();
        if (ball.Rested()) {
            ball.Launch();
        }
        benchmark::DoNotOptimize(ball.position());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["floor_ns"] = FloorNs();
}
BENCHMARK(BM_HandWrittenHeightFieldStep);

void BM_ThousandRaycastsOnTerrain(benchmark::State& state) {
    Course course;
    std::vector<Vector3> origins;
    for (int i = 0; i < 1000; ++i) {
        // The multipliers scatter the origins over the range in a repeatable way, 50 above the
        // origin plane: i = 1 gives x = -62.7 and z = -8.3, and i = 3 wraps in z to -24.9.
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
        // The limit of 6,000 steps, 120 simulated seconds, ends the loop even if the ball does not
        // come to rest.
        while (!course.Rested() && n < 50 * 120) {
            Physics::Simulate(kStep);
            ++n;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += static_cast<float>(n) * kStep;
        // Overwritten each time, so steps_to_rest reports the last shot, while the times are
        // summed over all of them.
        steps = n;
    }
    state.counters["steps_to_rest"] = steps;
    // Six simulated seconds computed in 0.01 s would give a factor of 600.
    state.counters["real_time_factor"] = wall > 0.0 ? simulated / wall : 0.0;
}
BENCHMARK(BM_ShotToRest)->Unit(benchmark::kMillisecond);

}  // namespace
