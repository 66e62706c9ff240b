/*
 * Builds what a lesson script can act on and files it in typed containers under one root object,
 * which is returned. The teacher, its voice and the two cameras are made first because the
 * containers store their addresses; the containers themselves are then listed in the
 * LearningReferenceClassContainer. Cameras and paths are filed twice, once in those lists and once
 * in registries looked up by enum key. Parts that read their fields on waking are kept inactive
 * until these are filled.
 */
#include "scenes/LessonScene.h"

#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "lessons/CameraHolder.h"
#include "lessons/CameraObjectReferenceContainer.h"
#include "lessons/CameraPath.h"
#include "lessons/CameraPathContainer.h"
#include "lessons/InGameHelp.h"
#include "lessons/LearningReferenceClassContainer.h"
#include "lessons/LearningReferenceContainer.h"
#include "lessons/TeacherClubSelector.h"
#include "lessons/UIBubble.h"

namespace Tarsel::Scenes {

namespace {

// The teacher's demonstrations: each state is entered by the trigger of its own name and
// returns to the idle pose when it has played.
void BuildTeacher(engine::anim::Animator& teacher) {
    auto clip = [](const char* name, float length, bool loop) {
        engine::anim::AnimationClip c;
        c.name = name;
        c.length = length;
        c.loop = loop;
        return c;
    };
    // The only looping clip, so the teacher can rest here for as long as no trigger comes.
    teacher.AddState("Idle", clip("Idle", 1.0f, true));
    teacher.AddState("Swing", clip("Swing", 2.5f, false));
    teacher.AddState("Chip", clip("Chip", 2.0f, false));
    teacher.AddState("Putt", clip("Putt", 1.5f, false));
    teacher.AddState("Grip", clip("Grip", 3.0f, false));
    // One name serves as state, trigger and transition, so it must match a state added above.
    // Setting "Chip", for example, enters Chip from whatever state is current, plays its 2 seconds
    // and goes on to Idle.
    for (const char* demo : {"Swing", "Chip", "Putt", "Grip"}) {
        teacher.parameters.push_back({demo, engine::anim::AnimatorParameterType::Trigger});
        teacher.AddTransitionFromAnyState(demo, demo);
        teacher.SetNext(demo, "Idle");
    }
}

// The world position is set on the holder, and the camera hangs below it with no offset. Moving
// the holder thus carries the camera along, while the camera's own animation stays relative to it.
// Callers get the camera and reach the holder through its parent.
engine::Camera& AddLessonCamera(engine::SceneObject& parent, const char* holderName,
                                const char* cameraName, const engine::Vector3& position) {
    engine::SceneObject& holder = engine::SceneObject::Create(holderName, parent.transform());
    holder.transform().SetPosition(position);
    engine::SceneObject& cameraObject = engine::SceneObject::Create(cameraName, holder.transform());
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = 80.0f;
    // The lesson panel's screens show what the camera renders.
    camera.targetTexture = std::make_shared<engine::Texture>();
    // The name is derived from the camera's, as in "FrontCameraTarget", so each camera's texture
    // can be told apart.
    camera.targetTexture->SetName(std::string(cameraName) + "Target");
    auto& sweep = cameraObject.AddComponent<engine::Animation>();
    sweep.clips.push_back({"Sweep", 2.0f, 1.0f, 0.0f, false, false});
    sweep.defaultClip = "Sweep";
    holder.AddComponent<CameraHolder>();
    return camera;
}

// All points get the same second vector, so a path made here varies only in the positions passed
// in.
std::shared_ptr<CameraPath> Path(const char* name, ECameraPath key,
                                 std::initializer_list<engine::Vector3> points) {
    auto path = std::make_shared<CameraPath>();
    path->name = name;
    path->m_eCameraPath = key;
    for (const engine::Vector3& p : points) {
        path->m_pathPoints.push_back({p, engine::Vector3(10.0f, 0.0f, 0.0f)});
    }
    return path;
}

}  // namespace

engine::SceneObject& AddLessonReferences(engine::Scene& scene) {
    engine::SceneObject& root = scene.CreateObject("LessonReferences");
    auto& references = root.AddComponent<LearningReferenceClassContainer>();

    engine::SceneObject& teacherObject = engine::SceneObject::Create("Teacher", root.transform());
    teacherObject.transform().SetPosition(engine::Vector3(2.5f, 0.0f, 1.0f));
    auto& teacher = teacherObject.AddComponent<engine::anim::Animator>();
    BuildTeacher(teacher);
    auto& voice = engine::SceneObject::Create("TeacherVoice", teacherObject.transform())
                      .AddComponent<engine::AudioSource>();

    engine::Camera& front = AddLessonCamera(root, "FrontCameraHolder", "FrontCamera",
                                            engine::Vector3(2.5f, 1.6f, 5.0f));
    engine::Camera& side =
        AddLessonCamera(root, "SideCameraHolder", "SideCamera", engine::Vector3(6.0f, 1.4f, 1.0f));

    auto& animators = root.AddComponent<LearningReferenceAnimatorContainer>();
    // These lists hold plain addresses of objects under the root, so they are valid only as long
    // as those objects exist.
    animators._list = {&teacher};
    auto& cameras = root.AddComponent<LearningReferenceCameraContainer>();
    cameras._list = {&front, &side};
    auto& sources = root.AddComponent<LearningReferenceAudioSourceContainer>();
    sources._list = {&voice};
    auto& paths = root.AddComponent<LearningReferenceCameraPathContainer>();
    // The first path runs from the front camera's position to the side camera's, and the second
    // starts where the first ends. If a camera above is moved, the matching end points have to be
    // moved too, or a flight will begin with a jump.
    paths._list = {Path("tutorial_path_1", ECameraPath::tutorial_path_1,
                        {{2.5f, 1.6f, 5.0f}, {5.0f, 1.6f, 3.0f}, {6.0f, 1.4f, 1.0f}}),
                   Path("tutorial_path_2", ECameraPath::tutorial_path_2,
                        {{6.0f, 1.4f, 1.0f}, {2.5f, 3.0f, -3.0f}})};

    // The teacher's clubs, the driver in hand at first.
    auto& clubs = teacherObject.AddComponent<TeacherClubSelector>();
    for (auto [slot, name] : {std::pair{&clubs.drive, "Drive"}, std::pair{&clubs.chip, "Chip"},
                              std::pair{&clubs.put, "Put"}, std::pair{&clubs.grip, "Grip"}}) {
        *slot = &engine::SceneObject::Create(name, teacherObject.transform());
    }
    // Must follow the loop, which fills the four club pointers that the selector works with.
    clubs.SelectDrive();

    // The keyed registries of the lesson cameras and paths, mapped when they wake.
    engine::SceneObject& registries = engine::SceneObject::Create("Registries", root.transform());
    // Kept inactive until both lists are filled, because a registry that woke earlier would map an
    // empty list.
    registries.SetActive(false);
    auto& cameraKeys = registries.AddComponent<CameraObjectReferenceContainer>();
    // The keys lead to the holders, not to the cameras, unlike the camera list above: whoever
    // looks up camera1 gets the object that carries the camera.
    cameraKeys.list = {{ECameraObject::camera1, &front.transform().parent()->gameObject()},
                       {ECameraObject::camera2, &side.transform().parent()->gameObject()}};
    // The path pointers are shared, so both containers refer to the same CameraPath objects and a
    // change to one shows in both.
    registries.AddComponent<CameraPathContainer>().list = paths._list;
    registries.SetActive(true);

    // The lesson's aids: the help and a speech bubble, hidden until a lesson speaks.
    engine::SceneObject& help = engine::SceneObject::Create("LessonHelp", root.transform());
    // The help and the bubble are put together while inactive, so neither wakes with its image,
    // tip or text unset.
    help.SetActive(false);
    help.AddComponent<engine::RectTransform>().sizeDelta = engine::Vector2(1.2f, 0.8f);
    help.AddComponent<InGameHelp>();
    engine::SceneObject& bubbleImage = engine::SceneObject::Create("Bubble", help.transform());
    bubbleImage.AddComponent<engine::RectTransform>();
    auto& bubble = help.AddComponent<UIBubble>();
    // Background and text sit on the same object, and the tip is its child, so all three move
    // together.
    bubble._bubble = &bubbleImage.AddComponent<engine::Image>();
    bubble._tip =
        &engine::SceneObject::Create("Tip", bubbleImage.transform()).AddComponent<engine::Image>();
    bubble._bubbleText = &bubbleImage.AddComponent<engine::RichText>("");
    bubble._defaultBubbleSize = engine::Vector2(1.0f, 0.5f);
    help.SetActive(true);
    // Comes after the help is activated: the help object stays active and only the bubble is
    // hidden.
    bubble.SetBubbleActive(false);
    // The cameras' own sweeps are played through their cameras, so they are not bound by name.
    references.list = {&animators, &cameras, &sources, &paths};
    return root;
}

}  // namespace Tarsel::Scenes
