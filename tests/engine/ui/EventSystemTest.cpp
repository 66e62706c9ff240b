#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::RaycastResult;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

// A raycaster whose camera and priorities a case sets; it finds nothing itself.
class FixedRaycaster : public engine::BaseRaycaster {
public:
    engine::Camera* camera = nullptr;
    // Both priorities start equal on all casters, so their rules tie until a case raises one.
    int sortOrder = INT_MIN;
    int renderOrder = INT_MIN;
    const engine::BaseRaycaster* root = nullptr;

    void Raycast(engine::PointerEventData&, std::vector<RaycastResult>&) override {}
    engine::Camera* eventCamera() const override { return camera; }
    int sortOrderPriority() const override { return sortOrder; }
    int renderOrderPriority() const override { return renderOrder; }
    // A caster without a set root is its own root, so two casters made here count as different
    // root canvases.
    const engine::BaseRaycaster* rootRaycaster() const override {
        return root != nullptr ? root : this;
    }
};

class RaycastOrder : public testing_support::WorldTest {
protected:
    // Puts the camera and the caster on one object. Two casters of the same depth tie on the
    // camera rule even though their cameras differ.
    FixedRaycaster& Caster(float cameraDepth) {
        SceneObject& object = Create("Caster");
        auto& camera = object.AddComponent<engine::Camera>();
        camera.depth = cameraDepth;
        auto& caster = object.AddComponent<FixedRaycaster>();
        caster.camera = &camera;
        return caster;
    }
    // Leaves layer, order and depth at their defaults, so a case changes just the field it is
    // about.
    static RaycastResult Hit(engine::BaseRaycaster& module, float distance, int index = 0) {
        RaycastResult r;
        r.module = &module;
        r.distance = distance;
        r.index = index;
        return r;
    }
};

TEST_F(RaycastOrder, EachRuleDecidesOnlyWhenTheOnesBeforeItTie) {
    FixedRaycaster& a = Caster(0);
    FixedRaycaster& b = Caster(0);
    struct Case {
        const char* rule;
        // In the cases before distance the first result is placed farther away, 9 against 1, so
        // the distance rule would pick the other one if the rule under test were skipped.
        RaycastResult first, second;  // first must come first, however they arrive
    };
    std::vector<Case> cases;
    {
        FixedRaycaster& front = Caster(1);  // the camera drawn on top
        cases.push_back({"camera depth", Hit(front, 9), Hit(a, 1)});
    }
    {
        FixedRaycaster& sorted = Caster(0);
        sorted.sortOrder = 5;
        cases.push_back({"sort-order priority", Hit(sorted, 9), Hit(a, 1)});
        FixedRaycaster& rendered = Caster(0);
        rendered.renderOrder = 3;
        cases.push_back({"render-order priority", Hit(rendered, 9), Hit(b, 1)});
    }
    // Both results come from the same caster from here to the index case, so the camera and
    // priority rules tie.
    RaycastResult layer = Hit(a, 9);
    layer.sortingLayer = 1;
    cases.push_back({"sorting layer", layer, Hit(a, 1)});
    RaycastResult order = Hit(a, 9);
    order.sortingOrder = 2;
    cases.push_back({"sorting order", order, Hit(a, 1)});
    RaycastResult deeper = Hit(a, 9);
    deeper.depth = 4;
    cases.push_back({"graphic depth", deeper, Hit(a, 1)});
    cases.push_back({"distance", Hit(a, 1), Hit(a, 2)});
    // Equal distances leave the index to decide, and the lower one comes first.
    cases.push_back({"index", Hit(a, 1, 0), Hit(a, 1, 1)});
    // Graphic depth counts only between results of one root canvas: otherwise nearer wins.
    RaycastResult otherRoot = Hit(b, 9);
    otherRoot.depth = 4;
    // a and b are their own roots, so the depth of 4 is passed over and distance 1 beats 9.
    cases.push_back({"depth of another root", Hit(a, 1), otherRoot});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_TRUE(engine::EventSystem::RaycastComparer(c.first, c.second));
        // Sorting needs a strict order: if the first precedes the second, the reverse must be
        // false.
        EXPECT_FALSE(engine::EventSystem::RaycastComparer(c.second, c.first));
    }
}

// A module that says whether it wants to be active and notes the event system's calls.
class NotingModule : public engine::BaseInputModule {
public:
    bool wants = false;
    bool supported = true;
    std::string name;
    // Null means that nothing is recorded.
    std::vector<std::string>* calls = nullptr;

    void Process() override { Note("process"); }
    bool IsModuleSupported() override { return supported; }
    // The base class keeps its say: wanting input is an extra condition, not a replacement.
    bool ShouldActivateModule() override {
        return BaseInputModule::ShouldActivateModule() && wants;
    }
    void ActivateModule() override { Note("activate"); }
    void DeactivateModule() override { Note("deactivate"); }

private:
    void Note(const std::string& what) {
        if (calls != nullptr) {
            calls->push_back(what + " " + name);
        }
    }
};

class EventSystemTest : public testing_support::WorldTest {
protected:
    // The mouse module is added before the laser, which makes it the first supported one and so
    // the fallback when no module wants input.
    void SetUp() override {
        SceneObject& object = Create("EventSystem");
        system = &object.AddComponent<engine::EventSystem>();
        mouse = &object.AddComponent<NotingModule>();
        mouse->name = "mouse";
        mouse->calls = &calls;
        laser = &object.AddComponent<NotingModule>();
        laser->name = "laser";
        laser->calls = &calls;
    }
    // The world outlives the fixture's members: its teardown still deactivates the modules.
    void TearDown() override { mouse->calls = laser->calls = nullptr; }
    std::vector<std::string> calls;
    engine::EventSystem* system = nullptr;
    NotingModule* mouse = nullptr;
    NotingModule* laser = nullptr;
};

TEST_F(EventSystemTest, TheModuleThatWantsInputBecomesCurrentAndProcessesFromTheNextFrame) {
    Step();  // nobody wants input: the first supported module is taken
    EXPECT_EQ(system->currentInputModule(), mouse);
    // Becoming current takes up the whole step: the module is activated but does not process until
    // the next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"activate mouse"}));
    calls.clear();
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"process mouse"}));
    calls.clear();
    // The mouse does not ask for input, so the laser takes over. The old module must be
    // deactivated before the new one is activated, and neither processes in that step.
    laser->wants = true;
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"deactivate mouse", "activate laser"}));
    calls.clear();
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"process laser"}));
    calls.clear();
    // The laser still wants input, but disabling it must outweigh that. No module is left that
    // asks, so the choice falls back to the mouse.
    laser->SetEnabled(false);  // a disabled module stops being current
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"deactivate laser", "activate mouse"}));
    EXPECT_EQ(system->currentInputModule(), mouse);
}

TEST_F(EventSystemTest, UnsupportedModulesAreNeverTaken) {
    mouse->supported = false;
    laser->supported = false;
    // Several steps, so that a module taken late would be noticed too.
    Step(3);
    EXPECT_EQ(system->currentInputModule(), nullptr);
    EXPECT_TRUE(calls.empty());
}

// Notes select and deselect, and tries to take the selection back inside its deselect.
class SelectProbe : public engine::Component,
                    public engine::ISelectHandler,
                    public engine::IDeselectHandler {
public:
    std::vector<std::string>* calls = nullptr;
    // When set, the handler calls back into the event system while that is still changing the
    // selection.
    bool grabBack = false;
    void OnSelect(engine::BaseEventData&) override {
        calls->push_back("select " + gameObject().name());
    }
    void OnDeselect(engine::BaseEventData& data) override {
        calls->push_back("deselect " + gameObject().name());
        if (grabBack) {
            data.eventSystem()->SetSelectedGameObject(&gameObject());
        }
    }
};

TEST_F(EventSystemTest, SelectionTellsTheOldObjectFirstAndRefusesAReselectFromItsEvents) {
    SceneObject& a = Create("A");
    SceneObject& b = Create("B");
    a.AddComponent<SelectProbe>().calls = &calls;
    auto& probeB = b.AddComponent<SelectProbe>();
    probeB.calls = &calls;
    system->SetSelectedGameObject(&a);
    system->SetSelectedGameObject(&a);  // no change, no events
    // Set before B is selected; it takes effect when the last call clears the selection and B is
    // told.
    probeB.grabBack = true;
    system->SetSelectedGameObject(&b);
    // B's handler tries to select B again from inside this call. If that were accepted, a further
    // "select B" would be recorded and the selection would not end up null.
    system->SetSelectedGameObject(nullptr);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"select A", "deselect A", "select B", "deselect B"}));
    EXPECT_EQ(system->currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, EventsBubbleToTheFirstEnabledHandlerUpTheHierarchy) {
    SceneObject& panel = Create("Panel");
    SceneObject& label = SceneObject::Create("Label", panel.transform());
    auto& outer = panel.AddComponent<SelectProbe>();
    outer.calls = &calls;
    engine::BaseEventData data(system);
    // The label has no handler of its own, so the event climbs to its parent, and the return value
    // is the object that handled it.
    EXPECT_EQ(
        engine::ExecuteEvents::ExecuteHierarchy(&label, data, &engine::ISelectHandler::OnSelect),
        &panel);
    outer.SetEnabled(false);
    // The disabled probe no longer counts as a handler. This call is a lookup and does not deliver
    // the event, so the recorded list stays at one entry.
    EXPECT_EQ(engine::ExecuteEvents::GetEventHandler<engine::ISelectHandler>(&label), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"select Panel"}));
}

class CanvasLayout : public testing_support::WorldTest {
protected:
    // Must be called once per object, as it adds the component. Anchors and pivot keep their
    // defaults until the test sets them.
    engine::RectTransform& Rect(SceneObject& object, Vector2 size) {
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.sizeDelta = size;
        return rect;
    }
};

TEST_F(CanvasLayout, StretchedChildTakesItsParentsSizeAndCornersFollowTheTransform) {
    SceneObject& canvas = Create("Canvas");
    canvas.transform().SetPosition(Vector3(0, 1, 2));
    // At this scale the canvas of 200 x 100 units measures 2 x 1 in the world.
    canvas.transform().SetLocalScale(Vector3(0.01f, 0.01f, 0.01f));
    Rect(canvas, Vector2(200, 100));
    SceneObject& child = SceneObject::Create("Child", canvas.transform());
    auto& rect = Rect(child, Vector2(-20, -20));  // 10 in from every edge
    // With anchors in opposite corners the size delta is added to the parent's size: 200 - 20 =
    // 180 and 100 - 20 = 80.
    rect.anchorMin = Vector2(0, 0);
    rect.anchorMax = Vector2(1, 1);
    rect.SetAnchoredPosition(Vector2(0, 0));
    EXPECT_FLOAT_EQ(rect.rect().width, 180.0f);
    EXPECT_FLOAT_EQ(rect.rect().height, 80.0f);
    // The corners run clockwise from the bottom left. Half of 180 x 80 scaled by 0.01 is 0.9 x
    // 0.4, placed around the canvas at (0, 1, 2), so y goes from 0.6 to 1.4.
    const auto corners = rect.GetWorldCorners();
    EXPECT_NEAR(corners[0].x, -0.9f, 1e-5f);  // bottom left
    EXPECT_NEAR(corners[0].y, 0.6f, 1e-5f);
    EXPECT_NEAR(corners[1].y, 1.4f, 1e-5f);  // top left
    EXPECT_NEAR(corners[2].x, 0.9f, 1e-5f);  // top right
    EXPECT_NEAR(corners[3].y, 0.6f, 1e-5f);  // bottom right
    EXPECT_NEAR(corners[3].z, 2.0f, 1e-5f);

    SceneObject& corner = SceneObject::Create("Corner", canvas.transform());
    auto& pinned = Rect(corner, Vector2(20, 10));
    pinned.anchorMin = pinned.anchorMax = Vector2(1, 1);  // top right
    pinned.pivot = Vector2(1, 1);
    // Placed after anchors and pivot are set, because the local position is worked out from them.
    // The parent's top right corner is (100, 50) from its centre, and moving in by 5 gives (95,
    // 45).
    pinned.SetAnchoredPosition(Vector2(-5, -5));
    EXPECT_EQ(corner.transform().localPosition(), Vector3(95, 45, 0));
    EXPECT_EQ(pinned.anchoredPosition(), Vector2(-5, -5));
}

TEST_F(CanvasLayout, GraphicsAreDrawnInHierarchyOrderAndNestedCanvasesDrawTheirOwn) {
    SceneObject& root = Create("Canvas");
    auto& canvas = root.AddComponent<engine::Canvas>();
    auto& back = root.AddComponent<engine::Image>();
    SceneObject& panel = SceneObject::Create("Panel", root.transform());
    auto& icon = panel.AddComponent<engine::Image>();
    SceneObject& hidden = SceneObject::Create("Hidden", root.transform());
    auto& hiddenImage = hidden.AddComponent<engine::Image>();
    hidden.SetActive(false);
    SceneObject& popup = SceneObject::Create("Popup", root.transform());
    auto& popupCanvas = popup.AddComponent<engine::Canvas>();
    auto& popupImage = popup.AddComponent<engine::Image>();
    SceneObject& last = SceneObject::Create("Last", root.transform());
    auto& lastImage = last.AddComponent<engine::Image>();

    // A parent comes before its children and siblings follow their order. The inactive image and
    // the popup's image are left out, the latter because a nested canvas draws its own.
    const auto drawn = canvas.GetGraphics();
    EXPECT_EQ(drawn, (std::vector<engine::Graphic*>{&back, &icon, &lastImage}));
    EXPECT_EQ(back.depth(), 0);
    EXPECT_EQ(icon.depth(), 1);
    // The skipped objects leave no gap in the numbering, so Last follows the icon directly.
    EXPECT_EQ(lastImage.depth(), 2);
    // A graphic that is not drawn reports -1.
    EXPECT_EQ(hiddenImage.depth(), -1);
    EXPECT_EQ(popupCanvas.GetGraphics(), (std::vector<engine::Graphic*>{&popupImage}));
    // The nested canvas still names the outermost one as its root, while its image belongs to the
    // nearest canvas.
    EXPECT_EQ(popupCanvas.rootCanvas(), &canvas);
    EXPECT_EQ(popupImage.canvas(), &popupCanvas);
}

TEST_F(CanvasLayout, CameraMapsWorldPointsToItsScreenAndBack) {
    SceneObject& eye = Create("Eye");
    eye.transform().SetPosition(Vector3(0, 1.6f, 0));
    eye.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));  // looking along +x
    auto& camera = eye.AddComponent<engine::Camera>();
    const Vector3 ahead = camera.WorldToScreenPoint(Vector3(5, 1.6f, 0));
    // A point straight ahead lands in the middle of the default 1920 x 1080 screen, and z is its
    // distance along the view direction.
    EXPECT_NEAR(ahead.x, 960.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 540.0f, 1e-3f);
    EXPECT_NEAR(ahead.z, 5.0f, 1e-5f);
    const Vector3 behind = camera.WorldToScreenPoint(Vector3(-5, 1.6f, 0));
    // The sign of z is what tells a point behind the camera from one in front.
    EXPECT_LT(behind.z, 0.0f);
    const Vector3 point(4, 2.5f, -1);
    const Vector3 screen = camera.WorldToScreenPoint(point);
    const engine::Ray ray = camera.ScreenPointToRay(screen);
    // Goes as far along the ray as the point is from the ray's own origin, so the round trip holds
    // wherever on that line the ray starts.
    const Vector3 back = ray.GetPoint((point - ray.origin).magnitude());
    EXPECT_LT((back - point).magnitude(), 1e-3f);
}

// A pointer that carries its own ray, as a laser does.
class RayPointer : public engine::PointerEventData {
public:
    using engine::PointerEventData::PointerEventData;
    bool castsFromScreenPosition() const override { return false; }
};

TEST_F(CanvasLayout, StandardRaycasterFindsWhatTheScreenPointShowsAndLeavesRayPointersAlone) {
    SceneObject& eye = Create("Eye");
    auto& camera = eye.AddComponent<engine::Camera>();
    SceneObject& root = Create("Canvas");
    root.transform().SetPosition(Vector3(0, 0, 2));
    // Scales 1000 units to one metre, so the images are 0.2 wide and centred 0.3 to either side.
    root.transform().SetLocalScale(Vector3(0.001f, 0.001f, 0.001f));
    Rect(root, Vector2(1000, 1000));
    root.AddComponent<engine::Canvas>().worldCamera = &camera;
    auto& caster = root.AddComponent<engine::GraphicRaycaster>();
    SceneObject& left = SceneObject::Create("Left", root.transform());
    Rect(left, Vector2(200, 200)).SetAnchoredPosition(Vector2(-300, 0));
    left.AddComponent<engine::Image>();
    SceneObject& right = SceneObject::Create("Right", root.transform());
    Rect(right, Vector2(200, 200)).SetAnchoredPosition(Vector2(300, 0));
    right.AddComponent<engine::Image>();

    engine::PointerEventData mouse(nullptr);
    // Aims at the centre of the right image by mapping it to the screen. The left image ends at x
    // = -0.2 and cannot be hit from there.
    const Vector3 onRight = camera.WorldToScreenPoint(right.transform().position());
    mouse.position = Vector2(onRight.x, onRight.y);
    std::vector<RaycastResult> results;
    caster.Raycast(mouse, results);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].gameObject.get(), &right);
    // The distance runs from the camera at the origin to the hit at (0.3, 0, 2), about 2.02, and
    // is not the depth of 2.
    EXPECT_NEAR(results[0].distance, std::sqrt(0.3f * 0.3f + 4.0f), 1e-3f);

    RayPointer laser(nullptr);
    // Same screen position as the mouse, so the kind of pointer is the one thing that can make the
    // result differ.
    laser.position = mouse.position;
    // Clears the mouse's hit, which would otherwise be mistaken for one of the laser's.
    results.clear();
    caster.Raycast(laser, results);
    EXPECT_TRUE(results.empty());
}

}  // namespace
