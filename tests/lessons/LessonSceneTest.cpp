/*
 * Runs lesson behaviours against the objects that AddLessonReferences puts in the scene. Machine
 * turns one behaviour text into a one-row state machine; a test then binds the clip or path that
 * the text names, sends the swing input and steps frames until the behaviour queue is idle.
 * Binding has to come before the input, since the behaviour looks the name up when it runs. The
 * camera, path and club tests read the scene's components directly, without a machine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/script/LuaEnv.h"
#include "lessons/BehaviourQueue.h"
#include "lessons/CSVParser.h"
#include "lessons/CameraObjectReferenceContainer.h"
#include "lessons/CameraPathContainer.h"
#include "lessons/FSM.h"
#include "lessons/LearningReferenceClassContainer.h"
#include "lessons/LessonScriptTypes.h"
#include "lessons/TeacherClubSelector.h"
#include "scenes/LessonScene.h"
#include "tests/support/WorldTest.h"

namespace {

using Tarsel::EInput;
using Tarsel::ESMState;

// The lesson scene's own objects, acted on by one behaviour per swing.
class LessonScene : public testing_support::WorldTest {
protected:
    LessonScene() { Tarsel::Scenes::AddLessonReferences(scene()); }
    // Builds a script of two header lines and one row whose fields are split by "#": the state,
    // the input, an empty field, the behaviour and the state to go to. The fixture owns the
    // machine, so the reference returned is good until the next call or the end of the test.
    Tarsel::FSM& Machine(const std::string& behaviour) {
        const std::vector<Tarsel::CSVInstruction> rows = Tarsel::CSVParser::ParseFromString(
            "h\nh\nlesson1_1_exercise#player_swing_ok##" + behaviour + "#lesson1_end");
        fsm = std::make_unique<Tarsel::FSM>(
            nullptr, *engine::FindObjectOfType<Tarsel::LearningReferenceClassContainer>(), nullptr,
            rows, true);
        return *fsm;
    }
    bool Busy() const { return fsm->Queue().BehaviourInProgress(); }
    // The result of the search is dereferenced at once, so the name must exist in the scene.
    engine::SceneObject& Object(const char* name) { return *engine::SceneObject::Find(name); }

    std::unique_ptr<Tarsel::FSM> fsm;
};

TEST_F(LessonScene, AClipLowersTheAmbientSoundWhileItPlays) {
    engine::SceneObject& ambientObject = Create("Ambient");
    ambientObject.SetTag("ambientSound");
    auto& ambient = ambientObject.AddComponent<engine::AudioSource>();
    ambient.volume = 0.6f;
    Tarsel::FSM& machine = Machine("audio_play_imp(TeacherVoice, hello)");
    // 50 samples at 100 per second last 0.5 s, or 25 frames of 0.02 s. The 10 frames stepped below
    // end at 0.2 s, well inside the clip.
    Tarsel::LessonTypes::BindClip(
        machine.BehaviourScript(), "hello",
        engine::AudioClip::Create("hello", 1, 100, std::vector<float>(50, 0.1f)));
    ASSERT_TRUE(machine.SendInput(EInput::player_swing_ok, "()", ESMState::none));
    Step(10);
    EXPECT_TRUE(Busy());
    EXPECT_FLOAT_EQ(ambient.volume, 0.01f);
    ASSERT_TRUE(RunUntil([&] { return !Busy(); }, 100));
    // The volume returns to the value set by this test, not to a fixed default.
    EXPECT_FLOAT_EQ(ambient.volume, 0.6f);
    EXPECT_EQ(machine.CurrentState(), ESMState::lesson1_end);
}

TEST_F(LessonScene, ASmoothPathFlightLastsItsTimeAndEndsOnTheLastPoint) {
    Tarsel::FSM& machine = Machine("camera_follow_path_impl(SideCamera, ten, 5, true)");
    auto ten = std::make_shared<Tarsel::CameraPath>();
    ten->name = "ten";
    // Each point is a position and its Euler angles. The two yaws differ, 90 and 0, so that the
    // last check can tell which point's rotation the camera kept.
    ten->m_pathPoints = {{engine::Vector3(0, 1, 0), engine::Vector3(0, 90, 0)},
                         {engine::Vector3(10, 1, 0), engine::Vector3(0, 0, 0)}};
    Tarsel::LessonTypes::BindPath(machine.BehaviourScript(), "ten", ten);
    ASSERT_TRUE(machine.SendInput(EInput::player_swing_ok, "()", ESMState::none));
    engine::Transform& camera = Object("SideCamera").transform();
    // The flight takes 5 s, so after 4.8 s it is still running and must have covered more than 8
    // of the 10 units along x.
    Step(240);  // 4.8 s
    EXPECT_TRUE(Busy());
    EXPECT_GT(camera.position().x, 8.0f);
    ASSERT_TRUE(RunUntil([&] { return !Busy(); }, 200));
    EXPECT_LT(engine::Vector3::Distance(camera.position(), engine::Vector3(10, 1, 0)), 1e-4f);
    // The flight keeps the first point's rotation.
    EXPECT_NEAR(camera.eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(LessonScene, TheRegistriesFindTheLessonCamerasAndPathsByKey) {
    auto* cameras = Tarsel::CameraObjectReferenceContainer::Instance();
    ASSERT_NE(cameras, nullptr);
    EXPECT_EQ(cameras->GetCameraObject(Tarsel::ECameraObject::camera1), &Object("FrontCamera"));
    EXPECT_EQ(cameras->GetCameraHolder(Tarsel::ECameraObject::camera2),
              &Object("SideCameraHolder"));
    // A missing key yields null and a log line rather than an exception; the path registry below
    // does the same.
    EXPECT_EQ(cameras->GetCameraHolder(Tarsel::ECameraObject::camera3), nullptr);
    EXPECT_TRUE(log().ContainsExactly("CameraHolder [camera3] not added on the collection"));
    auto* paths = Tarsel::CameraPathContainer::Instance();
    ASSERT_NE(paths, nullptr);
    EXPECT_EQ(paths->GetCameraPathPoints(Tarsel::ECameraPath::tutorial_path_2).size(), 2u);
    EXPECT_EQ(paths->GetCameraPath(Tarsel::ECameraPath::none), nullptr);
    EXPECT_TRUE(log().ContainsExactly("Path [none] not added on the collection"));

    // A key given twice: the map keeps what came before it.
    engine::SceneObject& twice = Create("Twice");
    // The object is inactive while its list is filled, so the whole list is there when activation
    // builds the map from it.
    twice.SetActive(false);
    auto& repeated = twice.AddComponent<Tarsel::CameraObjectReferenceContainer>();
    repeated.list = {{Tarsel::ECameraObject::camera1, &Object("SideCameraHolder")},
                     {Tarsel::ECameraObject::camera1, &Object("FrontCameraHolder")}};
    twice.SetActive(true);
    EXPECT_TRUE(
        log().ContainsExactly("An item with the same key has already been added. Key: camera1"));
    // The first entry for camera1 wins and the repeated one is only logged.
    EXPECT_EQ(repeated.GetCameraHolder(Tarsel::ECameraObject::camera1),
              &Object("SideCameraHolder"));
    // Activating a second container does not take over the shared instance.
    EXPECT_EQ(Tarsel::CameraObjectReferenceContainer::Instance(), cameras);
}

TEST_F(LessonScene, TheTeacherHoldsOneClubAtATime) {
    auto* clubs = Object("Teacher").GetComponent<Tarsel::TeacherClubSelector>();
    ASSERT_NE(clubs, nullptr);
    // The drive is in hand from the start, so the checks after SelectPut show a real switch.
    EXPECT_TRUE(clubs->drive->activeSelf());
    clubs->SelectPut();
    EXPECT_FALSE(clubs->drive->activeSelf());
    EXPECT_TRUE(clubs->put->activeSelf());
    EXPECT_FALSE(clubs->chip->activeSelf());
    EXPECT_FALSE(clubs->grip->activeSelf());
}

TEST_F(LessonScene, TeacherTriggersAreBoundAsTextsAndATooLargeFractionIsTheWholeDemo) {
    Tarsel::FSM& machine = Machine("play_teacher_skip(Teacher, Teacher_trigger_Grip, 1.5)");
    // The script sees the trigger as a global whose value is the plain text without its prefix.
    EXPECT_EQ(machine.BehaviourScript().Evaluate("return Teacher_trigger_Putt", "t").text, "Putt");
    ASSERT_TRUE(machine.SendInput(EInput::player_swing_ok, "()", ESMState::none));
    Step(100);  // the grip lasts 3 s: not done at 2 s
    EXPECT_TRUE(Busy());
    // 100 and 52 frames make 3.04 s. The fraction 1.5 therefore plays the 3 s once in full, not
    // 4.5 s.
    Step(52);  // 3 s of the grip and the frame that takes the trigger
    EXPECT_FALSE(Busy());
    EXPECT_TRUE(log().ContainsExactly("Video finished"));
}

}  // namespace
