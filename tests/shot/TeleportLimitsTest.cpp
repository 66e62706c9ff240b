/*
 * Checks the rules that hold the player's rig on the ground and inside the play area, and those
 * that decide when a teleport snaps to the ball, when it is offered and how its halo looks. The
 * fixture lays a flat terrain and puts a PlayerLimiter on the rig. The limiter tests then move the
 * terrain or the rig, and either call the limiter directly or step frames and let it act by
 * itself. The snap, mode and halo tests make no call on the limiter and compare PlayerTeleport and
 * TeleportHalo with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "platform/FadeScreen.h"
#include "round/GolfManager.h"
#include "shot/PlayerLimiter.h"
#include "shot/PlayerSetter.h"
#include "shot/PlayerTeleport.h"
#include "shot/TeleportHalo.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;
using engine::Vector3;

// These are layer numbers, not masks: SetLayer takes the number, while the limiter's fields take 1
// shifted left by it.
constexpr int kTerrainLayer = 16;
constexpr int kBoundsLayer = 21;

// The play limits of the rig over a flat terrain: eye height and the play area's bounds.
class TeleportLimitsTest : public golftest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        gm().mainMenu = false;
        // A box 1 m high centred at y = -0.5 has its top at y = 0, so moving it by some height
        // puts the surface at exactly that height.
        terrain_ = &Box("terrain", Vector3(0, -0.5f, 0), Vector3(200, 1, 200), kTerrainLayer);
        limiter_ = &rig().gameObject().AddComponent<PlayerLimiter>();
        limiter_->terrainLayer = 1 << kTerrainLayer;
        limiter_->enableHeight = true;
        // With eyeHeight equal to eyeLevel, the rig is expected at the height of the surface
        // itself, with no offset to add.
        limiter_->eyeHeight = 1.6f;
        limiter_->eyeLevel = 1.6f;
        rig().limiter = limiter_;
    }

    // Makes a box centred on the given point. The tag also goes into the object's name, so the two
    // return points share both. The box is solid unless trigger is set, as it is for the volumes
    // that must not block anything.
    engine::SceneObject& Box(const std::string& tag, const Vector3& at, const Vector3& size,
                             int layer, bool trigger = false) {
        engine::SceneObject& box = Create("Box_" + tag);
        box.SetTag(tag);
        box.SetLayer(layer);
        box.transform().SetPosition(at);
        auto& collider = box.AddComponent<engine::BoxCollider>();
        collider.SetSize(size);
        collider.SetIsTrigger(trigger);
        return box;
    }

    engine::SceneObject* terrain_ = nullptr;
    PlayerLimiter* limiter_ = nullptr;
};

TEST_F(TeleportLimitsTest, TheRigFollowsTheTerrainOutsideASmallDeadBand) {
    rig().transform().SetPosition(Vector3(0, 0, 0));
    struct Case {
        float terrain;
        float expected;
    };
    // The cases build on each other, as the rig keeps its height between them. A surface at 0.005
    // leaves it at 0, one at 0.02 lifts it by 0.02, and the drop to -0.3 is followed downwards
    // too.
    for (const Case& c : {Case{0.005f, 0.0f}, Case{0.02f, 0.02f}, Case{-0.3f, -0.3f}}) {
        terrain_->transform().SetPosition(Vector3(0, -0.5f + c.terrain, 0));
        limiter_->SetOverTerrain();
        EXPECT_NEAR(rig().transform().position().y, c.expected, 1e-4f)
            << "terrain at " << c.terrain;
    }
    limiter_->enableHeight = false;
    // The surface is now at y = 2, which is 2.3 m above the rig and far outside the dead band, so
    // it is the switch that holds the rig at the -0.3 of the last case.
    terrain_->transform().SetPosition(Vector3(0, 1.5f, 0));
    limiter_->SetOverTerrain();
    EXPECT_NEAR(rig().transform().position().y, -0.3f, 1e-4f) << "height keeping off";
}

TEST_F(TeleportLimitsTest, LeavingThePlayAreaFadesOutReturnsToTheNearestPointAndFadesIn) {
    // The area spans -10 to 10 in x and z, but its top is at y = -1, below a rig standing at y =
    // 0. Counting as inside therefore cannot depend on the rig's position lying within the box.
    Box("playArea", Vector3(0, -3, 0), Vector3(20, 4, 20), kBoundsLayer, true);
    Box("returnPoint", Vector3(6, 0, 0), Vector3(1, 1, 1), 0, true);
    Box("returnPoint", Vector3(-8, 0, 0), Vector3(1, 1, 1), 0, true);
    engine::SceneObject& screen = Create("Warning");
    auto& warning = screen.AddComponent<FadeScreen>();
    // Each fade has to finish within the few frames stepped below, hence the high speeds.
    warning.backgroundSpeed = 100.0f;
    warning.imageSpeed = 100.0f;
    limiter_->warning = &warning;
    limiter_->playerBounds = 1 << kBoundsLayer;

    rig().transform().SetPosition(Vector3(3, 0, 0));
    Step(5);
    EXPECT_FLOAT_EQ(warning.alpha, 0.0f) << "inside: clear";

    // From x = 30 the near faces of the return points are at 6.5 and -7.5, so 23.5 m and 37.5 m
    // away. The first one wins, and x = 6.5 lies inside the area again, which lets the warning
    // clear.
    rig().transform().SetPosition(Vector3(30, 0, 0));
    Step(10);
    const Vector3 back = rig().transform().position();
    EXPECT_NEAR(back.x, 6.5f, 1e-3f) << "the nearest return point's edge";
    EXPECT_NEAR(back.z, 0.0f, 1e-3f);
    Step(10);
    EXPECT_FLOAT_EQ(warning.alpha, 0.0f) << "inside again: faded back in";
}

TEST_F(TeleportLimitsTest, WithoutAReturnPointThePlayerStaysWhereHeIs) {
    rig().transform().SetPosition(Vector3(30, 0, 4));
    limiter_->SetValidPosition();
    EXPECT_NEAR(rig().transform().position().x, 30.0f, 1e-4f);
    EXPECT_NEAR(rig().transform().position().z, 4.0f, 1e-4f);
}

TEST_F(TeleportLimitsTest, TheBallSnapsWhenTheRayPassesWithinItsShareOfTheDistance) {
    // The head 10 m from the ball: the snap radius is 3.5 m.
    const engine::Ray ray(Vector3(0, 1.6f, 0), Vector3(0, 0, 1));
    struct Case {
        const char* name;
        Vector3 ball;
        bool snaps;
    };
    // The first two balls are exactly 10 m away, as 9 + 91 and 16 + 84 both make 100. The third is
    // only 0.5 m from the line drawn backwards through the head, so it would snap if the ray were
    // treated as an endless line.
    const std::vector<Case> cases{
        {"3 m off the ray", Vector3(3, 1.6f, std::sqrt(91.0f)), true},
        {"4 m off the ray", Vector3(4, 1.6f, std::sqrt(84.0f)), false},
        {"behind the player", Vector3(0.5f, 1.6f, -9.98f), false},
    };
    for (const Case& c : cases) {
        const float margin = Vector3::Distance(ray.origin, c.ball) * 0.35f;
        EXPECT_EQ(margin > PlayerTeleport::DistanceToLine(ray, c.ball), c.snaps) << c.name;
    }
    // A point behind the origin gets the marker value even when it lies exactly on the line, where
    // a plain distance would be 0 and would snap.
    EXPECT_FLOAT_EQ(PlayerTeleport::DistanceToLine(ray, Vector3(0, 1.6f, -1)),
                    PlayerTeleport::kNotOnRay);
}

TEST_F(TeleportLimitsTest, TheTeleportIsOfferedWhereTheModeLetsThePlayerWalk) {
    engine::SceneObject& object = Create("Teleport");
    auto& teleport = object.AddComponent<PlayerTeleport>();
    struct Case {
        ScoreType mode;
        GameMode gameMode;
        bool offered;
    };
    const std::vector<Case> cases{
        {ScoreType::Classic, GameMode::Practice, true},
        {ScoreType::Minigolf, GameMode::Practice, true},
        {ScoreType::Distance, GameMode::Practice, false},
        {ScoreType::Classic, GameMode::Competition, false},
    };
    for (const Case& c : cases) {
        gm().scoreType = c.mode;
        gm().gameMode = c.gameMode;
        EXPECT_EQ(teleport.TeleportPointerEnabled(), c.offered)
            << static_cast<int>(c.mode) << " " << static_cast<int>(c.gameMode);
    }
}

// The halo's two rings start at heights 1 and 0.5 and sink 0.05 a frame: a ring is at full
// colour from halfway down, fades over its last 0.2, and the base takes the plain colour, or
// grey while the target is snapped to the ball.
TEST_F(TeleportLimitsTest, TheHalosRingsFadeAsTheySinkAndTurnGreyWhileSnapped) {
    const engine::Color blue(0.2f, 0.6f, 1.0f, 1.0f);
    const engine::Color grey = TeleportHalo::kHighLightColor;
    engine::SceneObject& object = Create("Halo");
    auto& halo = object.AddComponent<TeleportHalo>();
    // Each part gets a material of its own, so that a colour written to one ring cannot show up on
    // the other ring or on the base.
    const auto part = [&](const char* name) -> engine::MeshRenderer& {
        engine::SceneObject& child = engine::SceneObject::Create(name, object.transform());
        auto material = std::make_shared<engine::Material>(name);
        material->SetColor(TeleportHalo::kColorProperty, blue);
        auto& renderer = child.AddComponent<engine::MeshRenderer>();
        renderer.SetMaterial(std::move(material));
        return renderer;
    };
    engine::MeshRenderer& ring0 = part("Ring0");
    engine::MeshRenderer& ring1 = part("Ring1");
    halo.circles = {&ring0.transform(), &ring1.transform()};
    engine::MeshRenderer& base = part("Base");
    halo.baseHalo = &base;
    const auto colour = [](engine::MeshRenderer& renderer) {
        return renderer.material()->GetColor(TeleportHalo::kColorProperty);
    };
    struct Case {
        int frames;  // more frames stepped before the look
        bool snapped;
        float ring0, ring1;  // share of the colour
        engine::Color base;
    };
    // Above height 0.5 the expected share is 1.5 minus the height, so 0.95 gives 0.55. Below 0.2
    // it is the height divided by 0.2, so 0.15 gives 0.75. Between the two it is 1.
    const Case cases[] = {
        {1, false, 0.55f, 1.0f, blue},   // heights 0.95 and 0.45
        {6, false, 0.85f, 0.75f, blue},  // 0.65 and 0.15: the lower ring fades
        {1, true, 0.9f, 0.5f, grey},     // 0.60 and 0.10
        {1, false, 0.95f, 0.25f, blue},  // 0.55 and 0.05: no longer snapped
    };
    int frame = 0;
    for (const Case& c : cases) {
        frame += c.frames;
        SCOPED_TRACE(frame);
        // The flag is set just before the last frame of each case, so the colours read afterwards
        // come from a frame that saw it. With frames at 1 this first call steps nothing.
        Step(c.frames - 1);
        halo.highLight = c.snapped;
        Step(1);
        const engine::Color plain = c.snapped ? grey : blue;
        for (const auto& [renderer, share] :
             {std::pair{&ring0, c.ring0}, std::pair{&ring1, c.ring1}}) {
            const engine::Color got = colour(*renderer);
            // The share scales the whole colour, not just its alpha, which is why red is compared
            // as well.
            const engine::Color want = plain * share;
            EXPECT_NEAR(got.r, want.r, 1e-4f) << renderer->gameObject().name();
            EXPECT_NEAR(got.a, want.a, 1e-4f) << renderer->gameObject().name();
        }
        EXPECT_EQ(colour(base), c.base);
    }
}

}  // namespace
