/*
 * Checks how the chosen flight model travels from the stored preference through PhysicsManager to
 * the ball's material, mass and version, and to the related panels. The fixture wires a ball, a
 * manager, a button and a speed help by hand, and nothing is applied until the first step starts
 * the components. Tests therefore write preferences or defaults before that step and read the
 * results after it. The last test covers the selector that puts one of several materials on a
 * terrain collider.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "shot/BallState.h"
#include "shot/ClubSpeedBoost.h"
#include "shot/PhysicsManager.h"
#include "shot/PhysicsSelector.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;

// The player's choice of flight model, its preference, and what it does to the played ball.
class PhysicsVersion : public testing_support::WorldTest {
protected:
    // Everything is wired in the constructor and no step is run, so each test can still change the
    // preference or the debug version before the manager starts.
    PhysicsVersion() {
        engine::SceneObject& object = Create("Ball");
        collider_ = &object.AddComponent<engine::SphereCollider>();
        body_ = &object.AddComponent<engine::Rigidbody>();
        ball_ = &object.AddComponent<BallState>();
        // Index 0 is the arcade material and index 1 the aerodynamic one; every version above 0
        // tested here uses index 1.
        ball_->ballMaterials = {arcade_, aerodynamic_};
        engine::SceneObject& managerObject = Create("Physics");
        button_ = &Create("MoreInfo");
        manager_ = &managerObject.AddComponent<PhysicsManager>();
        manager_->ball = ball_;
        manager_->btnMoreInfo = button_;
        manager_->clubSpeedBoost = &Create("SpeedHelp").AddComponent<ClubSpeedBoost>();
        manager_->defaultPhysicsVersion = 0;
    }
    PhysicsManager& manager() { return *manager_; }
    // The fallback of -99 is neither a version nor the -1 of a manager that has not started, so a
    // preference never written can be told from a stored 0.
    int Stored(int missing = -99) { return world().prefs().GetInt("PhysicsVersion3", missing); }

    // These initializers run before the constructor's body, so both materials exist when the ball
    // receives them. The tests compare the shared pointers, so it is the very same object that
    // must reach the collider.
    std::shared_ptr<engine::PhysicMaterial> arcade_ =
        std::make_shared<engine::PhysicMaterial>("arcade");
    std::shared_ptr<engine::PhysicMaterial> aerodynamic_ =
        std::make_shared<engine::PhysicMaterial>("aerodynamic");
    engine::SphereCollider* collider_ = nullptr;
    engine::Rigidbody* body_ = nullptr;
    BallState* ball_ = nullptr;
    engine::SceneObject* button_ = nullptr;
    PhysicsManager* manager_ = nullptr;
};

TEST_F(PhysicsVersion, TheFirstRunAppliesAndStoresTheDefault) {
    EXPECT_EQ(manager().physicsVersion, -1) << "nothing applied before the start";
    EXPECT_EQ(Stored(), -99);
    Step(1);
    EXPECT_TRUE(manager().initialized);
    EXPECT_EQ(manager().GetPhysicsVersion(), 0);
    EXPECT_EQ(Stored(), 0);
    EXPECT_EQ(ball_->GetPhysicsVersion(), 0);
    EXPECT_EQ(collider_->sharedMaterial(), arcade_);
    EXPECT_FLOAT_EQ(body_->mass(), 1.0f);
    EXPECT_FALSE(button_->activeSelf());
}

TEST_F(PhysicsVersion, AStoredChoiceIsAppliedUnchanged) {
    // The preference must be written before the step, because the manager reads it as it starts;
    // the default of 0 then gives way to the stored 2.
    world().prefs().SetInt("PhysicsVersion3", 2);
    Step(1);
    EXPECT_EQ(manager().GetPhysicsVersion(), 2);
    EXPECT_EQ(Stored(), 2);
    EXPECT_EQ(ball_->GetPhysicsVersion(), 2);
    EXPECT_TRUE(button_->activeSelf()) << "any version above 0 is the aerodynamic model";
    EXPECT_EQ(collider_->sharedMaterial(), aerodynamic_);
    EXPECT_FLOAT_EQ(body_->mass(), 0.0459f);
}

TEST_F(PhysicsVersion, AChangeReachesTheBallAndTheSpeedHelpAtOnceAndIsStored) {
    Step(1);
    engine::SceneObject& panel = manager().clubSpeedBoost->gameObject();
    // The panel is switched on first, otherwise finding it hidden afterwards would prove nothing.
    panel.SetActive(true);
    // No step follows the change: the preference, the ball and the panel must all be up to date
    // when the call returns.
    manager().SetPhysicsVersion(1);
    EXPECT_EQ(Stored(), 1);
    EXPECT_EQ(ball_->GetPhysicsVersion(), 1);
    EXPECT_EQ(collider_->sharedMaterial(), aerodynamic_);
    EXPECT_FLOAT_EQ(body_->mass(), 0.0459f);
    // The speed help refreshed its panel: without a club in hand it hides.
    EXPECT_FALSE(panel.activeSelf());
    manager().SetPhysicsVersion(0);
    EXPECT_EQ(collider_->sharedMaterial(), arcade_);
    EXPECT_FLOAT_EQ(body_->mass(), 1.0f);
}

TEST_F(PhysicsVersion, InTheEditorADebugVersionIsUsedButNotStored) {
    engine::Application::SetRunMode(engine::RunMode::Editor);
    // The world is never stepped here, so it is the call to GetPhysicsVersion that hands the debug
    // version to the ball.
    manager().debugPhysicsVersion = 1;
    EXPECT_EQ(manager().GetPhysicsVersion(), 1);
    EXPECT_EQ(ball_->GetPhysicsVersion(), 1);
    EXPECT_EQ(Stored(), -99);
    // Zero is a real debug choice, not a sign that no debug version is set.
    manager().debugPhysicsVersion = 0;
    EXPECT_EQ(manager().GetPhysicsVersion(), 0) << "a debug 0 is answered";
    // The run mode is global and must be put back for later tests. The checks above are non-fatal,
    // so this line is reached even when one of them fails.
    engine::Application::SetRunMode(engine::RunMode::Device);
}

TEST_F(PhysicsVersion, TheTerrainSelectorPutsTheChosenMaterialOnItsCollider) {
    engine::SceneObject& terrain = Create("Terrain");
    auto& box = terrain.AddComponent<engine::BoxCollider>();
    auto& selector = terrain.AddComponent<PhysicsSelector>();
    selector.objects = {arcade_, aerodynamic_};
    // The default is an index into objects and is applied at the start, so the collider carries
    // the second material after one step.
    selector.defaultSelected = 1;
    Step(1);
    EXPECT_EQ(box.sharedMaterial(), aerodynamic_);
    EXPECT_EQ(selector.Select(0), arcade_);
    EXPECT_EQ(box.sharedMaterial(), arcade_);
    EXPECT_EQ(selector.GetSelected(), arcade_);

    // An index out of range is logged and clears the collider's material, but it is still
    // remembered as the selected index. Callers must therefore test GetSelected for null rather
    // than rely on the index; only SelectNone brings it back to -1.
    EXPECT_EQ(selector.Select(5), nullptr);
    EXPECT_TRUE(log().Contains("ObjectSelector: Object index out of range: 5"));
    EXPECT_EQ(box.sharedMaterial(), nullptr);
    EXPECT_EQ(selector.GetSelectedIndex(), 5);
    EXPECT_EQ(selector.GetSelected(), nullptr);
    selector.SelectNone();
    EXPECT_EQ(selector.GetSelectedIndex(), -1);
}

}  // namespace
