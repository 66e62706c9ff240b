/*
 * Tests the laser pointer from controller input to UI events, and its two raycasters on their own.
 * The LaserInputTest cases mostly go through the whole chain: aim, queue input, Step(), then
 * compare the probes' log, whose order matters as much as its content. The raycaster suites skip
 * the module and hand a ray straight to Raycast, so the fixture's aim plays no part there. Since
 * the log keeps growing, a test clears it just before the frame it wants to judge.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/xr/XRMasks.h"
#include "platform/CursorLaser.h"
#include "platform/GraphicRaycasterExtension.h"
#include "platform/VRInputModule.h"
#include "platform/VRPhysicsRaycaster.h"
#include "platform/VRRaycaster.h"
#include "tests/platform/LaserFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using lasertest::LaserFixture;
namespace mask = engine::xr::mask;

using Events = std::vector<std::string>;

class LaserInputTest : public LaserFixture {};

TEST_F(LaserInputTest, ClickButtonPressAndReleaseGiveDownUpClickOnTheObjectPointedAt) {
    AddPanel("Play", 0, 200, 300, 100);
    AddPanel("Quit", 0, -200, 300, 100);
    AimAt(0, -200);
    Step();
    // Drops the "enter Quit" of the aiming frame, so the list holds just what the button caused.
    events.clear();
    Press(mask::One);
    Step();
    Release(mask::One);
    Step();
    EXPECT_EQ(events, (Events{"down Quit", "up Quit", "click Quit"}));
}

TEST_F(LaserInputTest, KeyPressedAndReleasedInOneFrameClicksInOrder) {
    AddPanel("Play", 0, 0, 300, 100);
    AimAt(0, 0);
    Step();
    events.clear();
    // Both edges are reported in the same frame, so the press has to be handled before the release
    // for a click to come out. The fields are not reset by a frame: a second Step() here would
    // click again.
    input->keyDown = Tarsel::VRInputModule::kSpaceKey;
    input->keyUp = Tarsel::VRInputModule::kSpaceKey;
    Step();
    EXPECT_EQ(events, (Events{"down Play", "up Play", "click Play"}));
}

TEST_F(LaserInputTest, ReleasingAwayFromThePressedObjectDoesNotClick) {
    AddPanel("Play", 0, 200, 300, 100);
    AddPanel("Quit", 0, -200, 300, 100);
    AimAt(0, 200);
    Press(mask::One);
    Step();
    AimAt(0, -200);
    Release(mask::One);
    // Cleared after the new aim but before the frame that sees it. That frame sends "up" to the
    // object that was pressed, then moves the hover; no click follows because the ray now rests on
    // Quit.
    events.clear();
    Step();
    EXPECT_EQ(events, (Events{"up Play", "exit Play", "enter Quit"}));
}

TEST_F(LaserInputTest, SecondPressWithinThreeTenthsOfASecondCountsAsADoubleClick) {
    struct Case {
        int framesBetweenPresses;  // 10 ms frames
        int clickCount;
    };
    for (const Case c : {Case{29, 2}, Case{31, 1}}) {
        SCOPED_TRACE(c.framesBetweenPresses);
        events.clear();
        // A fresh panel per case starts with a click count of 0, and its name tells the cases
        // apart.
        auto& panel = AddPanel("Play" + std::to_string(c.framesBetweenPresses), 0, 0, 300, 100);
        AimAt(0, 0);
        Step(1, 0.01f);
        Press(mask::One);
        Step(1, 0.01f);
        const float firstPress = engine::Time::unscaledTime();
        Release(mask::One);
        // One frame less than the gap, because the frame that carries the second press completes
        // it: 28 + 1 = 29 frames, or 0.29 s, still counts as double, while 30 + 1 = 31 frames, or
        // 0.31 s, starts again at 1.
        Step(c.framesBetweenPresses - 1, 0.01f);
        Press(mask::One);
        Step(1, 0.01f);
        EXPECT_NEAR(engine::Time::unscaledTime() - firstPress,
                    0.01f * static_cast<float>(c.framesBetweenPresses), 1e-4f);
        Release(mask::One);
        Step(1, 0.01f);
        EXPECT_EQ(panel.GetComponent<lasertest::EventProbe>()->lastClickCount, c.clickCount);
        // Takes the panel out of the ray's way, so the next case's panel is the one hit at the
        // same spot.
        panel.SetActive(false);
    }
}

TEST_F(LaserInputTest, HoverFollowsTheRayWithNothingPressedAlongTheHierarchy) {
    auto& menu = AddPanel("Menu", 0, 0, 800, 800);
    // Menu can't be hit itself now. Its events come from being the parent of the panel that is
    // hit, which is why "enter Menu" follows "enter Play".
    menu.GetComponent<engine::Image>()->raycastTarget = false;
    AddPanel("Play", 0, 200, 300, 100, &menu);
    AddPanel("Quit", 0, -200, 300, 100, &menu);
    AimAt(0, 200);
    Step();
    EXPECT_EQ(events, (Events{"enter Play", "enter Menu"}));
    events.clear();
    AimAt(0, -200);
    Step();
    // The common parent stays hovered.
    EXPECT_EQ(events, (Events{"exit Play", "enter Quit"}));
    events.clear();
    AimAt(0, 600);  // off the canvas
    Step();
    // Everything still hovered exits, in the order it was entered.
    EXPECT_EQ(events, (Events{"exit Menu", "exit Quit"}));
}

TEST_F(LaserInputTest, DragStartsOnceTheRayTurnsMoreThanOneDegreeSeenFromTheEye) {
    struct Case {
        float degrees;
        bool drags;
    };
    for (const Case c : {Case{0.9f, false}, Case{1.2f, true}}) {
        SCOPED_TRACE(c.degrees);
        auto& panel = AddPanel("Panel", 0, 0, 1000, 1000);
        AimAt(0, 0);
        Step();
        Press(mask::One);
        Step();
        events.clear();
        // Seen from the eye (1.6 m high, 2 m in front of the canvas's centre).
        const float x = kCanvasDistance * std::tan(c.degrees * engine::Mathf::Deg2Rad) * 1000.0f;
        AimAt(x, 0);
        Step();
        // The drag has to open with "begindrag", ahead of the first "drag"; below the threshold no
        // such event may come.
        const bool began = !events.empty() && events.front() == "begindrag Panel";
        EXPECT_EQ(began, c.drags);
        Release(mask::One);
        Step();
        // The last event tells the outcome: a press that became a drag ends with "enddrag" and no
        // click after it, while one that stayed below the angle still clicks.
        EXPECT_EQ(events.back(), c.drags ? "enddrag Panel" : "click Panel");
        engine::Destroy(panel);
        // Run before the clear, so that events sent while the old panel goes away don't reach the
        // next case's log.
        Step();
        events.clear();
    }
}

TEST_F(LaserInputTest, SliderFollowsTheLaserFromThePressWithoutWaitingForTheDragAngle) {
    auto& track = AddPanel("Volume", 0, 0, 400, 60);
    // Leaves the slider as the handler on the track that answers the laser.
    track.GetComponent<lasertest::EventProbe>()->SetEnabled(false);
    auto& slider = track.AddComponent<engine::Slider>();
    // With the minimum at 0, ten units spread over 400 mm give 40 mm per unit.
    slider.maxValue = 10;
    AimAt(-100, 0);
    Step();
    Press(mask::One);
    Step();
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);  // 100 mm from the left end of 400
    AimAt(150, 0);
    Step();
    // 150 is 350 mm from the left end, and 350 / 400 * 10 = 8.75.
    EXPECT_NEAR(slider.value(), 8.75f, 1e-3f);
    Release(mask::One);
    Step();
    // The left end would give 0 if the slider were still being dragged, so an unchanged 8.75 shows
    // that the release let go of it.
    AimAt(-200, 0);
    Step();
    EXPECT_NEAR(slider.value(), 8.75f, 1e-3f);  // released: the laser moves on alone
}

// The dead zone works on each axis by itself: with (0.1, 0.2) the x part is dropped to 0 while y
// passes unchanged. When both axes fall inside it, no scroll event is sent at all, not even one
// with a zero delta.
TEST_F(LaserInputTest, SecondaryStickScrollsOutsideItsDeadZone) {
    AddPanel("List", 0, 0, 600, 600);
    AimAt(0, 0);
    Stick(Vector2(0.1f, 0.2f));
    Step();
    auto* probe = canvas->gameObject()
                      .transform()
                      .Find("List")
                      ->gameObject()
                      .GetComponent<lasertest::EventProbe>();
    EXPECT_FLOAT_EQ(probe->lastScroll.x, 0.0f);
    EXPECT_FLOAT_EQ(probe->lastScroll.y, 0.2f);
    // The first push has logged "scroll List" already, which would otherwise be found below.
    events.clear();
    Stick(Vector2(0.1f, -0.1f));
    Step();
    EXPECT_TRUE(std::find(events.begin(), events.end(), "scroll List") == events.end());
}

TEST_F(LaserInputTest, StickScrollsAScrollViewUnderTheLaser) {
    auto& view = AddPanel("View", 0, 0, 400, 400);
    auto& content = AddPanel("Content", 0, 0, 400, 1000, &view);
    // Content lies on top of View and is what the ray hits. Its probe would take the scroll event;
    // disabled, it lets the event climb to the scroll view.
    content.GetComponent<lasertest::EventProbe>()->SetEnabled(false);
    auto& contentRect = *content.GetComponent<engine::RectTransform>();
    // Anchored at the top left, the content rests at y = 0 when its top is in view, and y grows as
    // it moves up.
    contentRect.anchorMin = contentRect.anchorMax = contentRect.pivot = Vector2(0.0f, 1.0f);
    contentRect.SetAnchoredPosition(Vector2(0.0f, 0.0f));
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.content = &contentRect;
    scroll.horizontal = false;
    scroll.scrollSensitivity = 100.0f;
    AimAt(0, 0);
    Stick(Vector2(0.0f, -0.5f));  // pushed down: the content moves up
    // Each frame moves the content by 0.5 * 100 = 50, so three frames give 150.
    Step(3);
    EXPECT_FLOAT_EQ(contentRect.anchoredPosition().y, 150.0f);
    // Twenty more frames would carry it to 1150, but the content is just 1000 - 400 = 600 taller
    // than the view, so it stops there with a normalized y of 0.
    Step(20);
    EXPECT_FLOAT_EQ(contentRect.anchoredPosition().y, 600.0f);  // stops at its bottom edge
    EXPECT_FLOAT_EQ(scroll.normalizedPosition().y, 0.0f);
}

// The ray rests on Play and the button goes down, yet neither "enter" nor "down" may appear. The
// move event goes to the selected object, so it needs no laser.
TEST_F(LaserInputTest, InactiveCursorSendsNoPointerEventButNavigationStillRuns) {
    auto& panel = AddPanel("Play", 0, 0, 300, 100);
    AimAt(0, 0);
    eventSystem->SetSelectedGameObject(&panel);
    cursor->gameObject().SetActive(false);
    Press(mask::One);
    input->horizontal = 1.0f;
    input->horizontalDown = true;
    Step();
    EXPECT_EQ(events, (Events{"move Play"}));
}

TEST_F(LaserInputTest, HeldNavigationAxisRepeatsTenTimesASecondAndAFreshPressSendsAtOnce) {
    auto& panel = AddPanel("Play", 0, 0, 300, 100);
    eventSystem->SetSelectedGameObject(&panel);
    Step();
    input->horizontal = 1.0f;
    input->horizontalDown = true;
    Step(1, 0.01f);
    // A button-down lasts one frame. Left set, it would make every following frame count as a
    // fresh press and bypass the repeat delay.
    input->horizontalDown = false;
    Step(99, 0.01f);  // one second held
    const auto moves = std::count(events.begin(), events.end(), std::string("move Play"));
    // The press sends one move at once, and the 0.99 s held after it has room for nine repeats 0.1
    // s apart: 1 + 9 = 10.
    EXPECT_EQ(moves, 10);
    events.clear();
    input->horizontalDown = true;  // pressed again: no waiting for the repeat
    Step(1, 0.01f);
    EXPECT_EQ(events, (Events{"move Play"}));
}

TEST_F(LaserInputTest, DeactivationClearsHoverAndSelectionButKeepsTheLaserPointers) {
    auto& panel = AddPanel("Play", 0, 0, 300, 100);
    AimAt(0, 0);
    Press(mask::One);
    Step();
    Release(mask::One);
    Step();
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), nullptr);  // a probe is not selectable
    // Selected by hand because the click above left nothing selected; without this, the null check
    // after deactivation would prove nothing.
    eventSystem->SetSelectedGameObject(&panel);
    events.clear();
    module->DeactivateModule();
    EXPECT_EQ(events, (Events{"exit Play"}));
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), nullptr);
    Tarsel::VRPointerEventData* left = nullptr;
    // The last argument asks for the entry to be created if absent, and the result says whether
    // that happened. False together with a non-null pointer means the entry from the earlier click
    // was still there.
    EXPECT_FALSE(module->GetPointerData(Tarsel::VRInputModule::kMouseLeftId, left, true));
    EXPECT_NE(left, nullptr);
}

TEST_F(LaserInputTest, CursorRunsTwentyMetresWithoutAHitAndEndsOnAHit) {
    AddPanel("Play", 0, 0, 300, 100);
    AimAt(0, 0);
    Step();
    // Point 0 of the line is the laser's origin and point 1 its end, here the spot on the panel
    // that was hit.
    EXPECT_LT((line->GetPosition(1) - CanvasPoint(0, 0)).magnitude(), 1e-4f);
    EXPECT_EQ(line->GetPosition(0), ray->transform().position());
    // The canvas reaches 500 mm from its centre, so 600 misses it and the line runs on past its
    // plane to the full 20 m.
    AimAt(0, 600);
    Step(2);
    const Vector3 end = line->GetPosition(1);
    EXPECT_NEAR((end - ray->transform().position()).magnitude(), 20.0f, 1e-4f);
    EXPECT_LT((end - ray->transform().position()).normalized().y, 1.0f);
}

// The colour is written to the line's material at once, so no frame is needed between the call and
// the check.
TEST_F(LaserInputTest, LaserColourFollowsTheTeleportSwitch) {
    cursor->SetColorRed();
    EXPECT_EQ(line->material()->GetColor("_BaseColor"), cursor->colorRed);
    cursor->SetColorBlue();
    EXPECT_EQ(line->material()->GetColor("_BaseColor"), cursor->colorBlue);
}

// What the canvas raycaster answers for one ray.
class VRRaycasterTest : public LaserFixture {
protected:
    // Fills a laser pointer by hand and calls the raycaster directly. The results keep the order
    // in which it gave them, which the depth test relies on.
    std::vector<engine::RaycastResult> Cast(const engine::Ray& r) {
        Tarsel::VRPointerEventData pointer(eventSystem);
        pointer.worldSpaceRay = r;
        std::vector<engine::RaycastResult> results;
        raycaster->Raycast(pointer, results);
        return results;
    }
    std::vector<std::string> Names(const engine::Ray& r) {
        std::vector<std::string> names;
        for (const auto& result : Cast(r)) {
            names.push_back(result.gameObject->name());
        }
        return names;
    }
    engine::Ray From(const Vector3& origin, const Vector3& target) {
        return engine::Ray(origin, target - origin);
    }
};

TEST_F(VRRaycasterTest, RayParallelToTheCanvasHitsNothing) {
    AddPanel("Play", 0, 0, 300, 100);
    // The first ray starts in the canvas's own plane and runs along it; the second starts 1 m in
    // front and points away, so the plane lies behind its origin.
    EXPECT_TRUE(Names(engine::Ray(CanvasPoint(-400, 0), Vector3(1, 0, 0))).empty());
    EXPECT_TRUE(
        Names(engine::Ray(CanvasPoint(0, 0) - Vector3(0, 0, 1), Vector3(0, 0, -1))).empty());
}

TEST_F(VRRaycasterTest, OverlappingGraphicsComeHighestDepthFirst) {
    AddPanel("Back", 0, 0, 600, 600);
    // Added later under the same parent, Front is drawn over Back and has the greater depth. The
    // indices follow the sorted results, not the order of creation.
    AddPanel("Front", 0, 0, 300, 300);
    const auto results = Cast(From(Vector3(0, kEyeHeight, 0), CanvasPoint(0, 0)));
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].gameObject->name(), "Front");
    EXPECT_GT(results[0].depth, results[1].depth);
    EXPECT_EQ(results[0].index, 0);
    EXPECT_EQ(results[1].index, 1);
}

// The ray starts at z = 0.5 and does cross the panel at z = -1, so a plain intersection test would
// report it. What rules it out is the eye at z = 0 looking along +z; turning the eye alone brings
// the hit back.
TEST_F(VRRaycasterTest, GraphicBehindTheEyeIsNeverHit) {
    auto& behind = Create("Behind");
    behind.transform().SetPosition(Vector3(0, kEyeHeight, -1.0f));
    // A second canvas of the same camera, behind it, its face turned the way the laser points.
    behind.transform().SetLocalScale(Vector3(0.001f, 0.001f, 0.001f));
    behind.transform().SetRotation(engine::Quaternion::Euler(0, 180, 0));
    behind.AddComponent<engine::RectTransform>().sizeDelta = Vector2(1000, 1000);
    behind.AddComponent<engine::Canvas>().worldCamera = eye;
    auto& caster = behind.AddComponent<Tarsel::VRRaycaster>();
    auto& panel = engine::SceneObject::Create("Panel", behind.transform());
    panel.AddComponent<engine::RectTransform>().sizeDelta = Vector2(300, 300);
    panel.AddComponent<engine::Image>();

    Tarsel::VRPointerEventData pointer(eventSystem);
    pointer.worldSpaceRay = engine::Ray(Vector3(0, kEyeHeight, 0.5f), Vector3(0, 0, -1));
    std::vector<engine::RaycastResult> results;
    caster.Raycast(pointer, results);
    EXPECT_TRUE(results.empty());
    eye->transform().SetRotation(engine::Quaternion::Euler(0, 180, 0));  // the eye turns round
    caster.Raycast(pointer, results);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(VRRaycasterTest, ReversedGraphicIsSkippedOnlyWhenAskedTo) {
    AddPanel("Play", 0, 0, 300, 100);
    // From behind the canvas towards the eye's side.
    const engine::Ray back(CanvasPoint(0, 0) + Vector3(0, 0, 0.5f), Vector3(0, 0, -1));
    // The eye moves to z = 3 and looks back at the canvas, so the panel is in front of it. The
    // empty result then comes from the reversed face and not from the test against the eye.
    eye->transform().SetPosition(CanvasPoint(0, 0) + Vector3(0, 0, 1.0f));
    eye->transform().SetRotation(engine::Quaternion::Euler(0, 180, 0));
    EXPECT_TRUE(Names(back).empty());
    raycaster->ignoreReversedGraphics = false;
    EXPECT_EQ(Names(back), (std::vector<std::string>{"Play"}));
}

// The wall's near face is at z = 0.95, well before the canvas at z = 2. It hides the panel when
// its layer 8 is in the mask (1 << 8) and not when the mask names layer 9.
TEST_F(VRRaycasterTest, ColliderOnTheBlockingMaskHidesTheCanvasBehindIt) {
    AddPanel("Play", 0, 0, 300, 100);
    auto& wall = Create("Wall");
    wall.SetLayer(8);
    wall.transform().SetPosition(Vector3(0, kEyeHeight, 1.0f));
    wall.AddComponent<engine::BoxCollider>().SetSize(Vector3(1, 1, 0.1f));
    const engine::Ray r = From(Vector3(0, kEyeHeight, 0), CanvasPoint(0, 0));
    raycaster->blockingObjects = engine::GraphicRaycaster::BlockingObjects::ThreeD;
    struct Case {
        int mask;
        bool hidden;
    };
    for (const Case c : {Case{1 << 8, true}, Case{1 << 9, false}}) {
        raycaster->SetBlockingMask(c.mask);
        EXPECT_EQ(Names(r).empty(), c.hidden) << c.mask;
    }
    // With the kind of blocker set to None, even a mask that matches the wall has no effect.
    raycaster->blockingObjects = engine::GraphicRaycaster::BlockingObjects::None;
    raycaster->SetBlockingMask(1 << 8);
    EXPECT_FALSE(Names(r).empty());
}

TEST_F(VRRaycasterTest, TheLaserOwnGraphicIsNeverHit) {
    auto& own = AddPanel("LaserDot", 0, 0, 50, 50);
    AddPanel("Play", 0, 0, 300, 100);
    // Both panels lie under the ray, so without this the dot would be listed along with Play.
    raycaster->pointer = &own;
    EXPECT_EQ(Names(From(Vector3(0, kEyeHeight, 0), CanvasPoint(0, 0))),
              (std::vector<std::string>{"Play"}));
}

TEST_F(VRRaycasterTest, AnswersOnlyLaserPointers) {
    AddPanel("Play", 0, 0, 300, 100);
    engine::PointerEventData mouse(eventSystem);
    // The mouse is placed on the screen point of the canvas's centre, right over the panel, so the
    // empty result is due to the kind of pointer and not to a miss.
    mouse.position = raycaster->GetScreenPosition([&] {
        engine::RaycastResult r;
        r.worldPosition = CanvasPoint(0, 0);
        return r;
    }());
    std::vector<engine::RaycastResult> results;
    raycaster->Raycast(mouse, results);
    EXPECT_TRUE(results.empty());
}

// The left and bottom edges belong to the rectangle, the right and top ones don't: x = -150 hits
// and x = 150 misses. Rectangles that share an edge therefore don't both claim a point on it.
TEST_F(VRRaycasterTest, RayMeetsTheRectangleFromItsBottomLeftCornerUpToButNotOnItsFarEdges) {
    auto& panel = AddPanel("Play", 0, 0, 300, 100);
    const auto& rect = *panel.GetComponent<engine::RectTransform>();
    struct Case {
        float x, y;  // canvas mm; the panel spans -150..150 by -50..50
        bool hits;
    };
    const Vector3 eyePosition(0, kEyeHeight, 0);
    for (const Case c :
         {Case{0, 0, true}, Case{-150, -50, true}, Case{149, 49, true}, Case{150, 0, false},
          Case{0, 50, false}, Case{-151, 0, false}, Case{0, -60, false}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        Vector3 world;
        const Vector3 target = CanvasPoint(c.x, c.y);
        EXPECT_EQ(
            Tarsel::VRRaycaster::RayIntersectsRectTransform(rect, From(eyePosition, target), world),
            c.hits);
        if (c.hits) {
            EXPECT_LT((world - target).magnitude(), 1e-4f);
        } else {
            // A miss has to leave the zero vector in the output, not the point where the ray met
            // the plane outside the rectangle.
            EXPECT_EQ(world, Vector3::zero());
        }
    }
    Vector3 world;
    EXPECT_FALSE(Tarsel::VRRaycaster::RayIntersectsRectTransform(
        rect, engine::Ray(eyePosition, Vector3(0, 0, -1)), world));
}

// The 3D raycaster of the laser, seen through the main camera (the eye).
class VRPhysicsRaycasterTest : public LaserFixture {
protected:
    // The box is 0.2 deep and centred at z, so a ray from the eye meets it 0.1 earlier: z = 3 is
    // hit at 2.9.
    engine::SceneObject& Box(const std::string& name, float z, int layer) {
        auto& box = Create(name);
        box.SetLayer(layer);
        box.transform().SetPosition(Vector3(0, kEyeHeight, z));
        box.AddComponent<engine::BoxCollider>().SetSize(Vector3(1, 1, 0.2f));
        return box;
    }
    std::vector<std::string> Names(Tarsel::VRPhysicsRaycaster& caster) {
        Tarsel::VRPointerEventData pointer(eventSystem);
        pointer.worldSpaceRay = engine::Ray(Vector3(0, kEyeHeight, 0), Vector3(0, 0, 1));
        std::vector<engine::RaycastResult> results;
        caster.Raycast(pointer, results);
        std::vector<std::string> names;
        for (const auto& r : results) {
            // Joins name and index, so one comparison checks both the order and the numbering of
            // the hits.
            names.push_back(r.gameObject->name() + "@" + std::to_string(r.index));
        }
        return names;
    }
};

// Far is created before Near, so the expected order can come from distance alone. A layer must be
// in both the camera's culling mask and the caster's event mask: removing layer 5 from the first
// drops Panel, and naming layer 5 alone in the second leaves just Panel.
TEST_F(VRPhysicsRaycasterTest, HitsNearestFirstOnTheCamerasLayersWithinTheEventMask) {
    Box("Far", 6, 0);
    Box("Near", 3, 0);
    Box("Panel", 4, 5);
    auto& caster = Create("Physics").AddComponent<Tarsel::VRPhysicsRaycaster>();
    EXPECT_EQ(Names(caster), (std::vector<std::string>{"Near@0", "Panel@1", "Far@2"}));
    eye->cullingMask = ~(1 << 5);
    EXPECT_EQ(Names(caster), (std::vector<std::string>{"Near@0", "Far@1"}));
    eye->cullingMask = -1;
    caster.SetEventMask(1 << 5);
    EXPECT_EQ(caster.finalEventMask(), 1 << 5);
    EXPECT_EQ(Names(caster), (std::vector<std::string>{"Panel@0"}));
    // The reach becomes 3.5: Near is met at 2.9 and stays, while Panel at 3.9 and Far at 5.9 fall
    // outside.
    eye->farClipPlane = 3.5f + eye->nearClipPlane;  // reach: far minus near
    caster.SetEventMask(-1);
    EXPECT_EQ(Names(caster), (std::vector<std::string>{"Near@0"}));
    // A mouse pointer is not the laser's.
    engine::PointerEventData mouse(eventSystem);
    std::vector<engine::RaycastResult> results;
    caster.Raycast(mouse, results);
    EXPECT_TRUE(results.empty());
    // With the eye inactive the caster has no camera to go by. It then answers with fixed fallback
    // values and hits nothing instead of failing.
    eye->gameObject().SetActive(false);
    EXPECT_EQ(caster.depth(), 16777215);
    EXPECT_EQ(caster.finalEventMask(), Tarsel::VRPhysicsRaycaster::kNoEventMaskSet);
    EXPECT_TRUE(Names(caster).empty());
}

TEST_F(LaserInputTest, PointerTextAndExtensionsAnswerForLaserPointersOnly) {
    Tarsel::VRPointerEventData laser(eventSystem);
    laser.worldSpaceRay = engine::Ray(Vector3(0, 1, 0), Vector3(0, 0, 1));
    laser.swipeStart = Vector2(2, 3);
    const std::string text = laser.ToString();
    EXPECT_NE(text.find("<b>worldSpaceRay</b>: Origin: (0.0, 1.0, 0.0), Dir: (0.0, 0.0, 1.0)\n"),
              std::string::npos);
    EXPECT_NE(text.find("<b>swipeStart</b>: (2.0, 3.0)\n<b>Use Drag Threshold</b>: True\n"),
              std::string::npos);
    EXPECT_NE(text.find("<b>pointerEnter</b>: \n"), std::string::npos);  // nothing hovered
    EXPECT_TRUE(Tarsel::PointerEventDataExtension::IsVRPointer(laser));
    Tarsel::PointerEventDataExtension::SetSwipeStart(laser, Vector2(5, 5));
    EXPECT_EQ(Tarsel::PointerEventDataExtension::GetSwipeStart(laser), Vector2(5, 5));
    engine::PointerEventData mouse(eventSystem);
    EXPECT_FALSE(Tarsel::PointerEventDataExtension::IsVRPointer(mouse));
    // An ordinary pointer has no ray to return, so asking for one throws; call IsVRPointer first.
    EXPECT_THROW(Tarsel::PointerEventDataExtension::GetRay(mouse), std::invalid_argument);
    // A null raycaster is accepted by both calls: reading gives an empty mask, and writing does
    // nothing.
    EXPECT_EQ(Tarsel::GraphicRaycasterExtension::GetBlockingMask(nullptr), 0);
    Tarsel::GraphicRaycasterExtension::SetBlockingMask(nullptr, 3);  // nothing to write to
}

}  // namespace
