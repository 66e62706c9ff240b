#include "scenes/CourseHoles.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <vector>

#include "course/CourseMap.h"
#include "course/CourseMapConfig.h"
#include "course/Hole.h"
#include "course/HoleFlagMulti.h"
#include "course/VisibleZone.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "online/ShotPlan.h"
#include "presentation/AudioSelector.h"
#include "presentation/CameraDrone.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/SceneInitializer.h"
#include "scenes/BroadcastCameras.h"
#include "scenes/CourseGround.h"
#include "scenes/CourseLayers.h"
#include "scenes/CourseScenery.h"
#include "scenes/GreenReading.h"
#include "scenes/SceneParts.h"
#include "scenes/SoundScenes.h"
#include "shot/Club.h"
#include "shot/ClubType.h"
#include "shot/PhysicsSelector.h"
#include "shot/PlayerOffset.h"
#include "shot/TriggerParticles.h"

namespace Tarsel::Scenes {

namespace {

using engine::Vector3;

constexpr float kDefaultLength = 360.0f;
constexpr float kMinLength = 60.0f;
constexpr float kMaxLength = 650.0f;
// The lie surfaces lie just under the ground, the narrower ones above the wider ones, so that
// the ball's ray down meets the surface it lies on first.
constexpr float kRoughDrop = 0.003f;
constexpr float kFirstCutDrop = 0.002f;
constexpr float kFairwayDrop = 0.001f;
// The menu's position and one per club type.
constexpr int kTargetRangeOffsets = 5;
// Beside the tee, clear of the player's swing.
const Vector3 kCartParking{6.0f, 0.0f, -2.0f};
// Clouds in the sky of every hole, and the half size of the shadow projected around the tee.
constexpr int kClouds = 12;
constexpr float kTeeShadowHalfSize = 20.0f;

// A small deterministic generator: the same seed gives the same hole on every machine.
class HoleRandom {
public:
    explicit HoleRandom(std::uint64_t seed) : state_(seed) {}
    float Range(float low, float high) {
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        const float unit = static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
        return low + (high - low) * unit;
    }
    bool Chance(float p) { return Range(0.0f, 1.0f) < p; }
    float Side() { return Chance(0.5f) ? 1.0f : -1.0f; }

private:
    std::uint64_t state_;
};

std::string Lower(const std::string& text) {
    std::string lower = text;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

// A flat lie surface on the surface layer: the rectangle [x0, x1] x [z0, z1] at height y.
void Surface(CourseGround& ground, const std::string& name, const std::string& tag, float x0,
             float z0, float x1, float z1, float y) {
    auto mesh = std::make_shared<QuadMesh>();
    mesh->AddQuad(x0, z0, x1, z1);
    ground.MeshPiece(name, tag, CourseLayers::kSurface, Vector3(0.0f, y, 0.0f),
                     engine::Quaternion::identity(), std::move(mesh));
}

// The grid's sample spacing in metres.
constexpr float kGroundCell = 2.0f;

// Level ground of width by depth metres as a grid of samples kGroundCell apart (the last row and
// column closing the size exactly).
std::shared_ptr<engine::TerrainData> FlatGround(float width, float depth) {
    const int samplesX = std::max(2, static_cast<int>(std::ceil(width / kGroundCell)) + 1);
    const int samplesZ = std::max(2, static_cast<int>(std::ceil(depth / kGroundCell)) + 1);
    auto data = std::make_shared<engine::TerrainData>();
    data->SetHeights(
        samplesX, samplesZ,
        std::vector<float>(static_cast<std::size_t>(samplesX) * static_cast<std::size_t>(samplesZ),
                           0.0f));
    data->SetSize(Vector3(width, 1.0f, depth));
    return data;
}

std::shared_ptr<engine::PhysicMaterial> TerrainMaterial() {
    // Grip enough for a resting arcade ball to stay on any slope.
    auto material = std::make_shared<engine::PhysicMaterial>("Terrain");
    material->dynamicFriction = 0.6f;
    material->staticFriction = 0.6f;
    material->bounciness = 0.3f;
    return material;
}

}  // namespace

const std::vector<CourseHoles::CourseScenes>& CourseHoles::Courses() {
    static const std::vector<CourseScenes> courses{
        {"quenby", 1, 18},
        {"forest", 1, 18},
        {"tropical", 1, 18},
        {"dubai", 16, 18},
    };
    return courses;
}

HolesInfo CourseHoles::RecordFor(const std::string& courseId, int hole) {
    if (GolfManager* gm = GolfManager::instance()) {
        if (GameInfo* game = gm->GetGameInfo();
            game != nullptr && Lower(game->courseId) == Lower(courseId)) {
            for (const HolesInfo& record : game->holesInfo) {
                if (record.holeNum == hole) {
                    return record;
                }
            }
        }
    }
    HolesInfo record;
    record.name = "Hole " + std::to_string(hole);
    record.holeNum = hole;
    record.par = 4;
    record.handicap = std::clamp(hole, 1, 18);
    record.distanceMen = static_cast<int>(kDefaultLength);
    record.distanceWomen = static_cast<int>(kDefaultLength * 0.86f);
    return record;
}

std::uint64_t CourseHoles::Seed(const std::string& courseId, int hole) {
    // FNV-1a over the lower-case id, then the hole.
    std::uint64_t hash = 1469598103934665603ull;
    for (char c : Lower(courseId)) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return (hash ^ static_cast<std::uint64_t>(static_cast<std::uint32_t>(hole))) * 1099511628211ull;
}

CourseHoles::Layout CourseHoles::Build(engine::Scene& scene, const std::string& courseId, int hole,
                                       const HolesInfo& record, bool targetRange) {
    HoleRandom random(Seed(courseId, hole) ^
                      static_cast<std::uint64_t>(record.par * 131 + record.distanceMen));
    const int par = std::clamp(record.par, 3, 6);
    const int strokeIndex = std::clamp(record.handicap, 1, 18);
    const float recorded = static_cast<float>(record.distanceMen);
    Layout layout;
    layout.length = recorded > 0.0f ? std::clamp(recorded, kMinLength, kMaxLength)
                                    : (par == 3 ? 150.0f : kDefaultLength);
    // The harder the hole (the lower its stroke index), the narrower its fairway.
    layout.fairwayHalfWidth = 12.0f + 0.5f * static_cast<float>(strokeIndex) + random.Range(0, 3);
    layout.greenHalfSize = random.Range(12.0f, 16.0f);
    layout.tee = Vector3(0.0f, 0.0f, 0.0f);
    layout.cup = Vector3(random.Range(-0.3f, 0.3f) * layout.greenHalfSize, 0.0f, layout.length);

    const float fw = layout.fairwayHalfWidth;
    const float firstCut = fw + 6.0f;
    const float half = firstCut + 45.0f;
    const float back = -30.0f;
    const float front = layout.length + layout.greenHalfSize + 40.0f;
    const std::string prefix = "Hole" + std::to_string(hole);

    SceneInitializer& initializer = AddSceneInitializer(scene);
    initializer.cameraDrone =
        &engine::SceneObject::Create("CameraDrone", initializer.camerasContainer->transform());
    BuildDroneCamera(*initializer.cameraDrone);
    AddSpriteShadow(*initializer.cameraDrone, 30.0f);
    // A target range starts at the tee for every club type (start-up index club type + 1).
    const int offsets = targetRange ? kTargetRangeOffsets : 1;
    for (int i = 0; i < offsets; ++i) {
        const std::string suffix = i == 0 ? std::string() : std::to_string(i);
        initializer.playerOffsets.emplace_back(
            &AddPlayerOffset(scene, "PlayerOffset" + suffix, layout.tee));
        initializer.playerLeftOffsets.emplace_back(&AddPlayerOffset(
            scene, "PlayerLeftOffset" + suffix, layout.tee + Vector3(1.0f, 0.0f, 0.0f)));
    }

    CourseGround ground(&scene);
    // The ground the ball rolls on: a grid from behind the tee to short of the green (a height
    // field, which the ball's step answers without a tree), then a mesh with the cup's hole in it.
    const float split = std::max(back + kGroundCell, layout.length - layout.greenHalfSize - 10.0f);
    engine::SceneObject& terrain =
        ground.GridPiece("Terrain", "terrain", CourseLayers::kTerrain, Vector3(-half, 0.0f, back),
                         FlatGround(2.0f * half, split - back));
    auto cupMesh = std::make_shared<QuadMesh>();
    cupMesh->AddQuadWithHole(-half, split, half, front, layout.cup.x, layout.cup.z,
                             CourseGround::kCupSize);
    engine::SceneObject& cupGround =
        ground.MeshPiece("TerrainGreen", "terrain", CourseLayers::kTerrain, Vector3::zero(),
                         engine::Quaternion::identity(), std::move(cupMesh));
    // The round selects the terrain's entry by the club type of each stroke: one entry per type,
    // the same ground under every club.
    auto& physics = terrain.AddComponent<PhysicsSelector>();
    const std::shared_ptr<engine::PhysicMaterial> terrainMaterial = TerrainMaterial();
    physics.objects.assign(static_cast<std::size_t>(ClubType::ClassicPutt) + 1, terrainMaterial);
    initializer.physicsSelectors.emplace_back(&physics);
    cupGround.GetComponent<engine::Collider>()->SetSharedMaterial(terrainMaterial);

    // The lies, widest first.
    Surface(ground, "Rough", "rough3", -half, back, half, front, -kRoughDrop);
    const float fairwayStart = par == 3 ? layout.length * 0.55f : 20.0f;
    const float fairwayEnd = layout.length - layout.greenHalfSize * 0.5f;
    Surface(ground, "FirstCut", "rough2", -firstCut, fairwayStart - 6.0f, firstCut,
            layout.length + layout.greenHalfSize + 4.0f, -kFirstCutDrop);
    Surface(ground, "Fairway", "rough1", -fw, fairwayStart, fw, fairwayEnd, -kFairwayDrop);
    AddFairwayPoint(scene, "FairwayPoint", -fw, fairwayStart, fw, fairwayEnd);
    // A ball in the water or a player out of the play area comes back to the nearest point of
    // the fairway (the ponds lie beyond the first cut). The cameras keep the whole hole: their
    // rails are its ground, not the fairway.
    AddGroundVolume(scene, "ReturnPoint", "returnPoint", -fw, fairwayStart, fw, fairwayEnd, 2.0f);
    AddGroundVolume(scene, "ReturnCamera", "returnCamera", -half, back, half, front, 200.0f);
    Surface(ground, "Tee", "tee", -4.0f, -3.0f, 4.0f, 3.0f, 0.0f);
    const float g = layout.greenHalfSize;
    Surface(ground, "Green", "green", layout.cup.x - g, layout.length - g, layout.cup.x + g,
            layout.length + g, 0.0f);
    CameraDrone& drone = *initializer.cameraDrone->GetComponent<CameraDrone>();
    AddDroneLabel(scene, drone, "green", Vector3(layout.cup.x, 0.0f, layout.length), g, g);
    AddDroneLabel(scene, drone, "hole", layout.cup, 3.0f, 3.0f);

    // Bunkers: one or two beside the green and, on the longer holes, one at the fairway's edge.
    const int greenBunkers = random.Chance(0.5f) ? 2 : 1;
    const float firstSide = random.Side();
    for (int i = 0; i < greenBunkers; ++i) {
        const float side = i == 0 ? firstSide : -firstSide;
        const float x = layout.cup.x + side * (g + 4.0f);
        const float z = layout.length + random.Range(-0.5f, 0.5f) * g;
        Surface(ground, "GreenBunker" + std::to_string(i + 1), "bunker", x - 4.0f, z - 5.0f,
                x + 4.0f, z + 5.0f, 0.0f);
        AddDroneLabel(scene, drone, "bunker", Vector3(x, 0.0f, z), 4.0f, 5.0f);
    }
    if (par >= 4) {
        const float side = random.Side();
        const float z = layout.length * random.Range(0.55f, 0.7f);
        const float x = side * fw;
        Surface(ground, "FairwayBunker", "bunker", x - 5.0f, z - 8.0f, x + 5.0f, z + 8.0f, 0.0f);
        AddDroneLabel(scene, drone, "bunker", Vector3(x, 0.0f, z), 5.0f, 8.0f);
    }

    // A pond off the fairway on one side, on holes that draw one.
    if (random.Chance(0.6f)) {
        const float pondSide = random.Side();
        const float pondHalf = random.Range(8.0f, 14.0f);
        const float z = layout.length * random.Range(0.35f, 0.8f);
        const float x = pondSide * (firstCut + 4.0f + pondHalf);
        engine::SceneObject& pond =
            ground.Slab("Pond", "water", CourseLayers::kWater, Vector3(x, -0.24f, z),
                        Vector3(2 * pondHalf, 0.5f, 2 * pondHalf), true);
        AddSplash(pond);
        AddDroneLabel(scene, drone, "water", Vector3(x, 0.0f, z), pondHalf, pondHalf);
        // The hazard's outline shows while the player holds a grip.
        engine::SceneObject& zone = engine::SceneObject::Create("HazardZone", pond.transform());
        auto& outline = zone.AddComponent<engine::MeshRenderer>();
        outline.SetSharedMaterial(HazardZoneMaterial());
        outline.SetEnabled(false);
        zone.AddComponent<VisibleZone>();
        AddShoal(pond, terrain, pondHalf, static_cast<std::int32_t>(Seed(courseId, hole) >> 33));
    }

    // Rows of trees along both edges of the rough.
    int trees = 0;
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (half - 6.0f);
        for (float z = 0.0f; z < front - 10.0f; z += random.Range(18.0f, 32.0f)) {
            ground.Tree(prefix + "Tree" + std::to_string(++trees),
                        Vector3(x + random.Range(-3.0f, 3.0f), 0.0f, z), random.Range(4.0f, 7.0f),
                        random.Range(3.0f, 5.0f));
        }
    }

    // The sky's clouds, and the players' shadows projected on the ground around the tee.
    AddClouds(scene, kClouds);
    AddShadowProjector(scene, layout.tee, kTeeShadowHalfSize);

    // A board behind the tee, and the cart parked beside it facing down the hole.
    AddPublicityBoard(scene, prefix + "Publicity", Vector3(-8.0f, 0.0f, -12.0f));
    if (!targetRange) {
        AddGolfCart(scene, "GolfCart", kCartParking);
    }

    // The green-reading aids over the green.
    const Vector3 greenCentre(layout.cup.x, 0.0f, layout.length);
    AddHeightArrows(scene, greenCentre, 2.0f * g);
    AddCourseHeightLines(scene, greenCentre, 2.0f * g);
    AddTopography(scene, greenCentre, 2.0f * g);

    // The cup, the hole and its flag.
    ground.Cup(prefix, layout.cup, hole);
    engine::SceneObject& holeObject = scene.CreateObject(prefix);
    holeObject.transform().SetPosition(layout.cup);
    holeObject.SetTag(SceneInitializer::kCurrentHoleTag);
    auto& holeComponent = holeObject.AddComponent<Hole>();
    holeComponent.holeId = hole;
    // The computer opponents play down the fairway's middle, one long shot at a time.
    auto& plan = holeObject.AddComponent<ShotPlan>();
    plan.interpolate = 2;
    plan.controlPoints.push_back(layout.tee);
    const int legs = std::max(1, static_cast<int>(std::ceil(layout.length / 190.0f)));
    for (int leg = 1; leg < legs; ++leg) {
        plan.controlPoints.emplace_back(
            0.0f, 0.0f, layout.length * static_cast<float>(leg) / static_cast<float>(legs));
    }
    plan.controlPoints.push_back(layout.cup);
    holeComponent.shotPlan = &plan;
    auto& flag = holeObject.AddComponent<HoleFlagMulti>();
    flag.flagContainer = &engine::SceneObject::Create("Flag", holeObject.transform());
    holeComponent.flag = &flag;
    holeComponent.holeCamera = &engine::SceneObject::Create("HoleCamera", holeObject.transform());
    // The cup's sound volume: untagged, so that the ball's own cup rules do not read it.
    engine::SceneObject& cup = engine::SceneObject::Create("CupSound", holeObject.transform());
    auto& cupVolume = cup.AddComponent<engine::SphereCollider>();
    cupVolume.SetRadius(0.054f);
    cupVolume.SetIsTrigger(true);
    AddCupSound(cup);
    initializer.holes.emplace_back(&holeObject);
    DroneHole droneHole{layout.tee, layout.cup, std::nullopt};
    if (plan.controlPoints.size() > 2) {
        // Over the fairway's left half: the player stands facing down the hole, and the drone
        // flies through a mid waypoint on his left only.
        droneHole.layUp =
            plan.controlPoints[1] - Vector3(0.4f * layout.fairwayHalfWidth, 0.0f, 0.0f);
    }
    AddDroneHole(scene, drone, droneHole);
    initializer.targetPoint = &AddTargetPoint(scene, layout.cup);

    // The course's ambience, and the gallery round the green murmuring as a ball arrives.
    std::string ambience = Lower(courseId);
    if (!ambience.empty()) {
        ambience[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(ambience[0])));
    }
    initializer.audioSelector = &AddAmbientSound(scene, ambience + "Ambience", false);
    AddDroneMusic(*initializer.audioSelector);
    AddTriggerSound(scene, "GreenGallery", layout.cup + Vector3(0.0f, 1.0f, 0.0f),
                    Vector3(2 * g, 2.0f, 2 * g), "GreenGallery", "ball");

    engine::SceneObject& map = scene.CreateObject("CourseMapConfig");
    auto& config = map.AddComponent<CourseMapConfig>();
    // The hole runs along +Z, which the map draws to the right: the ground from behind the tee
    // to beyond the green spans the map's width, with the hole on its middle line.
    config.scale = 2.0f * (CourseMap::kHalfWidth - 5.0f) / (front - back);
    config.offset = Vector3(-(CourseMap::kHalfWidth - 5.0f) - back * config.scale, 0.0f, 0.0f);
    config.maxZoom = 3.0f;
    config.teeReference = &initializer.playerOffsets.front()->transform();
    config.holeReference = &holeObject.transform();
    return layout;
}

void AddSplash(engine::SceneObject& pond) {
    auto& splash = pond.AddComponent<TriggerParticles>();
    splash.triggerTag = "ball";
    engine::SceneObject& burst = engine::SceneObject::Create("Splash", pond.transform());
    splash.particles.emplace_back(&burst.AddComponent<engine::ParticleSystem>());
    splash.transforms.emplace_back(&burst.transform());
    burst.SetActive(false);
}

}  // namespace Tarsel::Scenes
