/*
 * Mirrors a human player's rig and shot events onto the other devices. On the owner's side
 * Initialize announces the starting settings, UpdateViews moves the object after the main camera,
 * and the overridden slots turn game events into remote calls. On the receiving side the handlers
 * bound in RegisterCalls update this object's models, grip and tee, or pass the event on to the
 * round's managers. Many slots only send and change nothing on the calling device. The received
 * tee and stroke positions are kept in fields because later frames or a delayed call read them.
 */
#include "online/OnlinePlayerNoAvatar.h"

#include "account/ClubSelector.h"
#include "account/PlayerManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/net/realtime/NetworkView.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "online/AvatarBalls.h"
#include "online/OnlineManager.h"
#include "platform/VRController.h"
#include "presentation/SoundSM.h"
#include "round/EventManager.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallStateBase.h"
#include "shot/ClubGrip.h"
#include "shot/PlayerSetter.h"

namespace Tarsel {

using engine::RpcTarget;
using engine::Vector3;

namespace {
// The surface a tee stands on.
constexpr int kTeeGroundMask = 0x10000;
}  // namespace

void OnlinePlayerNoAvatar::RegisterCalls() {
    // The base calls must be registered too, or seat, nick, handedness, avatar and time scale
    // would have no handler on this object.
    OnlinePlayerBase::RegisterCalls();
    engine::NetworkView* view = View();
    if (view == nullptr) {
        return;
    }
    view->RegisterRpc<>("_set6DOFMode", [this] { _set6DOFMode(); });
    view->RegisterRpc<>("_set3DOFMode", [this] { _set3DOFMode(); });
    view->RegisterRpc<int>("_setControllerModel", [this](int i) { _setControllerModel(i); });
    view->RegisterRpc<int>("_setPhysicsVersion", [this](int version) {
        if (TurnManager* tm = TurnManager::instance(); tm != nullptr && tm->avatarBalls) {
            // The ball is looked up by this player's seat, so the seat must be set before the
            // version can reach the right ball. Without a ball for that seat the version is
            // dropped.
            if (BallStateBase* ball = tm->avatarBalls->GetPlayerBall(id)) {
                ball->SetPhysicsVersion(version);
            }
        }
    });
    view->RegisterRpc<float, float, float>("_updateGrip", [this](float p, float ax, float ay) {
        // The values are kept even when there is no club to apply them to, so the fields hold the
        // last grip received.
        gripPosition = p;
        gripAngleX = ax;
        gripAngleY = ay;
        if (ClubGripConfig* grip = GripOfClub()) {
            grip->SetGrip(p, ax, ay, false);
        }
    });
    view->RegisterRpc<std::string, std::string, std::string, std::string>(
        "_selectClub", [this](const std::string& type, const std::string& level,
                              const std::string& level2, const std::string& model) {
            if (OnlineManager* online = OnlineManager::instance()) {
                online->SetView(View()->controllerActor(), &gameObject());
            }
            // The other player's club shows on his rig; the round hears of it from him. A type
            // that names no club is logged by the selector and changes nothing.
            selectedItem = Item(type, level, level2, model);
            if (clubSelector) {
                clubSelector->SelectClub(selectedItem, false, true);
            }
        });
    view->RegisterRpc<>("_setControllerMode", [this] { ShowControllerModel(true); });
    view->RegisterRpc<>("_setClubMode", [this] { ShowControllerModel(false); });
    // This call and `_goNextTarget` use nothing of the object that received them: they act on the
    // device's own GolfManager.
    view->RegisterRpc<>("_goPlayAgain", [] {
        if (GolfManager* manager = GolfManager::instance()) {
            manager->GoPlayAgainFromRemote();
        }
    });
    view->RegisterRpc<>("_goNextTarget", [] {
        if (GolfManager* manager = GolfManager::instance()) {
            manager->GoNextTargetFromRemote();
        }
    });
    view->RegisterRpc<float, float, float>(
        "_goNextStroke", [this](float x, float y, float z) { _goNextStroke(x, y, z); });
    view->RegisterRpc<>("_goPuttTheBall", [] {});
    view->RegisterRpc<bool, float, float, float>(
        "_setTee", [this](bool set, float x, float y, float z) { _setTee(set, x, y, z); });
    // The launch-monitor panel, the ball's measures and the commentary take these once they
    // exist; the calls are known so that they are not refused.
    view->RegisterRpc<float, float, float, float>("_setApex", [](float, float, float, float) {});
    view->RegisterRpc<float, float, float, float>("_setCarry", [](float, float, float, float) {});
    view->RegisterRpc<float>("_setFaceToPath", [](float) {});
    view->RegisterRpc<float, float, float, float>("_setSwingData",
                                                  [](float, float, float, float) {});
    view->RegisterRpc<float, float, float, float>("_setLaunchData",
                                                  [](float, float, float, float) {});
    view->RegisterRpc<float>("_setCurve", [](float) {});
    view->RegisterRpc<float>("_setLandingAngle", [](float) {});
    view->RegisterRpc<std::string, int, bool>("_playClip", &PlayRemoteClip);
}

// The two bounds rely on Audience being the lowest and Narrator the highest voice in ClipType.
// Reordering that enum, or adding values between them, changes which numbers pass. The number is
// cast to ClipType only after this check.
void OnlinePlayerNoAvatar::PlayRemoteClip(const std::string& clipName, int type, bool force) {
    // The type comes from another device: only the three voices are played.
    if (type < static_cast<int>(ClipType::Audience) ||
        type > static_cast<int>(ClipType::Narrator)) {
        engine::Log::Warning("_playClip: unknown clip type " + std::to_string(type));
        return;
    }
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->eventManager && gm->eventManager->soundSM) {
        gm->eventManager->soundSM->PlayClipRemote(clipName, static_cast<ClipType>(type), force);
    }
}

void OnlinePlayerNoAvatar::OnCreate() {
    OnlinePlayerBase::OnCreate();
    // The tee is pinned after everything else of the frame has moved, the synced pose included.
    SetExecutionOrder(1000);
}

void OnlinePlayerNoAvatar::Start() {
    // The base Start calls the virtual Initialize, so the owner's settings are sent before the
    // object is entered under its actor below.
    OnlinePlayerBase::Start();
    // The turn keeper finds a room player's object by the actor who controls it.
    if (engine::NetworkView* view = View(); view != nullptr && view->IsNetworked()) {
        if (OnlineManager* online = OnlineManager::instance()) {
            online->SetView(view->controllerActor(), &gameObject());
        }
    }
}

// The base part runs on every device; what follows is for the owner only. Elsewhere the object
// keeps its defaults until the owner's calls arrive.
void OnlinePlayerNoAvatar::Initialize() {
    OnlinePlayerBase::Initialize();
    if (!IsOwnerSide()) {
        return;
    }
    UpdateControllerMode();
    if (VRController::Is6DOF()) {
        Set6DOFMode();
    } else {
        Set3DOFMode();
    }
    // The controller's generation comes with the headset facade; the first is assumed.
    SetControllerModel(1);
    UpdateGrip();
    if (PlayerManager* players = PlayerManager::instance()) {
        // The nick comes from the local profile, which is right only because other devices have
        // already returned above; there it would overwrite the remote player's name.
        SetNick(players->GetPlayerData().Nick);
    }
    // Nothing brings the hidden models back later: SetControllerMode and SetClubMode touch the
    // models on this device only when localTest is set.
    if (!localTest) {
        // The owner never sees his own networked body.
        for (engine::Transform* t : {clubModels.get(), controller.get()}) {
            if (t != nullptr) {
                t->gameObject().SetActive(false);
            }
        }
        for (engine::SceneObject* o : {infoContainer.get(), cap.get()}) {
            if (o != nullptr) {
                o->SetActive(false);
            }
        }
    }
}

void OnlinePlayerNoAvatar::UpdateViews() {
    // On the other devices the camera belongs to someone else, and following it would drag this
    // player to the viewer's head.
    if (!IsOwnerSide() && !localTest) {
        return;
    }
    const engine::SceneObject* camera = engine::SceneObject::FindWithTag("MainCamera");
    if (camera == nullptr) {
        return;
    }
    const Vector3 head = camera->transform().position();
    if (cap) {
        cap->transform().SetPosition(head);
    }
    GolfManager* manager = GolfManager::instance();
    // The object stands below the head at the player setter's height, or keeps its own height
    // without one. With the head at (2, 1.7, 5) and the setter at y 0.3 it is placed at (2, 0.3,
    // 5), while the cap is put at the head itself.
    const float height = manager != nullptr && manager->playerSetter
                             ? manager->playerSetter->transform().position().y
                             : transform().position().y;
    transform().SetPosition(Vector3(head.x, height, head.z));
    if (capController) {
        capController->SetPositionAndRotation(head, camera->transform().rotation());
    }
}

// Writes the world position again each frame, so a tee that hangs under the moving object stays
// where `_setTee` put it. A hidden tee is skipped, as teePos may be from an earlier stroke.
void OnlinePlayerNoAvatar::LateUpdate() {
    if (tee && tee->activeSelf()) {
        tee->transform().SetPosition(teePos);
    }
}

// Both models follow the one flag in opposite senses, so a rig that has both shows either the club
// or the controller.
void OnlinePlayerNoAvatar::ShowControllerModel(bool show) {
    if (clubModels) {
        clubModels->gameObject().SetActive(!show);
    }
    if (controller) {
        controller->gameObject().SetActive(show);
    }
}

// The model changes here only in a local test; otherwise the switch is seen on the other devices,
// through ShowControllerModel in their handlers.
void OnlinePlayerNoAvatar::SetControllerMode() {
    if (localTest) {
        ShowControllerModel(true);
    }
    if (Sends()) {
        View()->RPC("_setControllerMode", RpcTarget::Others);
    }
}

void OnlinePlayerNoAvatar::SetClubMode() {
    if (localTest) {
        ShowControllerModel(false);
    }
    if (Sends()) {
        View()->RPC("_setClubMode", RpcTarget::Others);
    }
}

// Only sends: the receivers give the version to their ball for this player, and no ball is touched
// here.
void OnlinePlayerNoAvatar::SetPhysicsVersion(int version) {
    if (Sends()) {
        View()->RPC("_setPhysicsVersion", RpcTarget::OthersBuffered, version);
    }
}

ClubGripConfig* OnlinePlayerNoAvatar::GripOfClub() const {
    return clubSelector ? clubSelector->GetComponent<ClubGripConfig>() : nullptr;
}

void OnlinePlayerNoAvatar::UpdateGrip() {
    // The local rig's grip is this player's grip.
    GolfManager* manager = GolfManager::instance();
    const ClubGripConfig* local = manager != nullptr && manager->clubSelector
                                      ? manager->clubSelector->GetComponent<ClubGripConfig>()
                                      : nullptr;
    if (local != nullptr) {
        gripPosition = local->position;
        gripAngleX = local->angleX;
        gripAngleY = local->angleY;
        // If both selectors lead to the same grip component, it already holds these values and is
        // not written again.
        if (ClubGripConfig* grip = GripOfClub(); grip != nullptr && grip != local) {
            grip->SetGrip(gripPosition, gripAngleX, gripAngleY, false);
        }
    }
    if (Sends()) {
        // Without a local grip the values already in the fields are sent, which are zeros at the
        // start.
        View()->RPC("_updateGrip", RpcTarget::OthersBuffered, gripPosition, gripAngleX, gripAngleY);
    }
}

void OnlinePlayerNoAvatar::GoPlayAgain() {
    if (Sends()) {
        View()->RPC("_goPlayAgain", RpcTarget::Others);
    }
}

void OnlinePlayerNoAvatar::GoNextTarget() {
    if (Sends()) {
        View()->RPC("_goNextTarget", RpcTarget::Others);
    }
}

void OnlinePlayerNoAvatar::GoNextStroke(const Vector3& tgtPos) {
    if (Sends()) {
        // The vector travels as three floats, the form in which `_goNextStroke` is registered, and
        // is put together again there.
        View()->RPC("_goNextStroke", RpcTarget::Others, tgtPos.x, tgtPos.y, tgtPos.z);
    }
}

void OnlinePlayerNoAvatar::GoPuttTheBall() {
    if (Sends()) {
        View()->RPC("_goPuttTheBall", RpcTarget::Others);
    }
}

// The tee is not placed on this device. When set is false the position still travels, since the
// call has a fixed argument list, but the receiver ignores it.
void OnlinePlayerNoAvatar::SetTee(bool set, const Vector3& position) {
    if (Sends()) {
        View()->RPC("_setTee", RpcTarget::Others, set, position.x, position.y, position.z);
    }
}

void OnlinePlayerNoAvatar::SetApex(float apex, const Vector3& position) {
    if (Sends()) {
        View()->RPC("_setApex", RpcTarget::Others, apex, position.x, position.y, position.z);
    }
}

void OnlinePlayerNoAvatar::SetCarry(float carry, const Vector3& position) {
    if (Sends()) {
        View()->RPC("_setCarry", RpcTarget::Others, carry, position.x, position.y, position.z);
    }
}

void OnlinePlayerNoAvatar::SetFaceToPath(float faceToPath) {
    if (Sends()) {
        View()->RPC("_setFaceToPath", RpcTarget::Others, faceToPath);
    }
}

// All four values are floats, so the compiler would not notice a swap; their order is part of the
// agreement with the receiving handler. The same goes for SetLaunchData.
void OnlinePlayerNoAvatar::SetSwingData(float clubSpeed, float attackAngle, float dynamicLoft,
                                        float spinLoft) {
    if (Sends()) {
        View()->RPC("_setSwingData", RpcTarget::Others, clubSpeed, attackAngle, dynamicLoft,
                    spinLoft);
    }
}

void OnlinePlayerNoAvatar::SetLaunchData(float launchAngle, float spinRate, float spinAxis,
                                         float smashFactor) {
    if (Sends()) {
        View()->RPC("_setLaunchData", RpcTarget::Others, launchAngle, spinRate, spinAxis,
                    smashFactor);
    }
}

void OnlinePlayerNoAvatar::SetCurve(float curve) {
    if (Sends()) {
        View()->RPC("_setCurve", RpcTarget::Others, curve);
    }
}

void OnlinePlayerNoAvatar::SetLandingAngle(float landingAngle) {
    if (Sends()) {
        View()->RPC("_setLandingAngle", RpcTarget::Others, landingAngle);
    }
}

// The type is sent as a plain number and checked by the receiver in PlayRemoteClip, not here.
void OnlinePlayerNoAvatar::PlayClip(const std::string& clipName, int type, bool force) {
    if (Sends()) {
        View()->RPC("_playClip", RpcTarget::Others, clipName, type, force);
    }
}

void OnlinePlayerNoAvatar::SetControllerModel(int model) {
    // Model numbers start at 1 and list indices at 0: model 1 gives index 0, model 2 gives index
    // 1. Model 0 gives -1, which `_setControllerModel` takes as no model and hides them all. The
    // index is what travels, not the number.
    const int index = model - 1;
    _setControllerModel(index);
    if (Sends()) {
        View()->RPC("_setControllerModel", RpcTarget::OthersBuffered, index);
    }
}

void OnlinePlayerNoAvatar::_setControllerModel(int index) {
    // Each device checks the index against its own list, so with an empty list every index ends
    // here. This keeps controllerModel either -1 or a valid index.
    if (index < 0 || index >= static_cast<int>(controllerModels.size())) {
        engine::Log::Warning("Controller model " + std::to_string(index) + " out of range");
        controllerModel = -1;
        for (auto& m : controllerModels) {
            if (m) {
                m->SetActive(false);
            }
        }
        return;
    }
    controllerModel = index;
    // Goes through the whole list, not just the chosen entry, so that the model shown before is
    // switched off.
    for (std::size_t i = 0; i < controllerModels.size(); ++i) {
        if (controllerModels[i]) {
            controllerModels[i]->SetActive(static_cast<int>(i) == index);
        }
    }
}

void OnlinePlayerNoAvatar::Set6DOFMode() {
    _set6DOFMode();
    if (Sends()) {
        View()->RPC("_set6DOFMode", RpcTarget::OthersBuffered);
    }
}

void OnlinePlayerNoAvatar::Set3DOFMode() {
    _set3DOFMode();
    if (Sends()) {
        View()->RPC("_set3DOFMode", RpcTarget::OthersBuffered);
    }
}

// Clears the offsets of club and controller from their parents. `_set3DOFMode` changes only the
// flag and does not bring earlier offsets back.
void OnlinePlayerNoAvatar::_set6DOFMode() {
    sixDof = true;
    for (engine::Transform* t : {club.get(), controller.get()}) {
        if (t != nullptr) {
            t->SetLocalPosition(Vector3::zero());
            t->SetLocalRotation(engine::Quaternion());
        }
    }
}

void OnlinePlayerNoAvatar::_set3DOFMode() {
    sixDof = false;
}

// Sends the same call as the base version that takes an Item, but leaves selectedItem as it was.
// Being declared here, it hides the base version for callers that hold this type.
void OnlinePlayerNoAvatar::SelectClub(const std::string& type, const std::string& level,
                                      const std::string& level2, const std::string& model) {
    if (Sends()) {
        View()->RPC("_selectClub", RpcTarget::Others, type, level, level2, model);
    }
}

void OnlinePlayerNoAvatar::_goNextStroke(float x, float y, float z) {
    // Kept in a field because the delayed step reads it up to a second later; a newer target
    // arriving meanwhile is the one used.
    _tgtPos = Vector3(x, y, z);
    GolfManager* manager = GolfManager::instance();
    TurnManager* tm = TurnManager::instance();
    // The first turn of a classic round moves on at once; everything else waits one second. A
    // missing manager or turn keeper also takes the delayed way, where both are looked up again.
    if (manager != nullptr && manager->IsClassic() && tm != nullptr && tm->IsFirstTurn()) {
        _goNextStrokeDelayed();
    } else {
        Invoke("_goNextStrokeDelayed", 1.0f, [this] { _goNextStrokeDelayed(); });
    }
}

void OnlinePlayerNoAvatar::_goNextStrokeDelayed() {
    GolfManager* manager = GolfManager::instance();
    TurnManager* tm = TurnManager::instance();
    if (manager != nullptr && manager->playerSetter && tm != nullptr) {
        // The turn passed is that of this device's own player, not of the sender: the sender's
        // stroke decides where the local player waits.
        manager->playerSetter->SetWaitPositionToBall(tm->GetLocalPlayerTurn(), _tgtPos);
    }
}

void OnlinePlayerNoAvatar::_setTee(bool set, float x, float y, float z) {
    if (!tee) {
        return;
    }
    if (!set) {
        tee->SetActive(false);
        return;
    }
    engine::RaycastHit hit;
    // The sent height is only a starting guess. The ray begins 5 above it and reaches 10 down, so
    // for y = 2 it searches from 7 to -3. The tee takes x and z as sent and its height from the
    // hit. Without a hit the tee keeps its earlier place and visibility.
    if (engine::Physics::Raycast(Vector3(x, y + 5.0f, z), Vector3::down(), hit, 10.0f,
                                 kTeeGroundMask)) {
        // Stored as well as applied, because LateUpdate puts the tee back to this point each
        // frame.
        teePos = Vector3(x, hit.point.y, z);
        tee->transform().SetPosition(teePos);
        tee->SetActive(true);
    }
}

}  // namespace Tarsel
