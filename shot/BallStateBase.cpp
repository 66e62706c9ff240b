/*
 * Moves a ball's state between objects in three ways: a direct copy from another ball, a snapshot
 * record for saved games, and a status list for export and import. The copy and the import both
 * set the pose first, then the rigid body and the optional components, and take the lie and stroke
 * record last through one shared helper. The snapshot instead carries the whole record with pose
 * and visibility, and leaves the rigid body alone. Components are looked up at each use, and a
 * missing one is skipped, so balls with different sets of components can exchange state.
 */
#include "shot/BallStateBase.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "platform/MaterialSelector.h"
#include "shot/BallSpin.h"
#include "shot/BallSpinV2.h"
#include "shot/BallStatus.h"
#include "shot/BallStopper.h"

namespace Tarsel {

namespace {

// The lie flags and the stroke state that a copied or imported ball takes over (the tree
// flags are recomputed by the ball itself).
void CopyLieAndStroke(const BallData& s, BallData& data) {
    // The ground stay is left out as well: an import adds it after this call, while a direct copy
    // keeps the target's own value.
    data.touchingGround = s.touchingGround;
    data.atPond = s.atPond;
    data.atGreen = s.atGreen;
    data.atGrass = s.atGrass;
    data.atRough2 = s.atRough2;
    data.atRough3 = s.atRough3;
    data.atHole = s.atHole;
    data.atHoleHelper = s.atHoleHelper;
    data.atBunker = s.atBunker;
    data.onTee = s.onTee;
    data.state = s.state;
    data.outOfScene = s.outOfScene;
    data.outOfCourse = s.outOfCourse;
    data.stopNotified = s.stopNotified;
    data.holeId = s.holeId;
    data.hitPosition = s.hitPosition;
    data.hitPositionIsValid = s.hitPositionIsValid;
    data.physicsVersion = s.physicsVersion;
}

}  // namespace

// Looked up on every call and null for a ball without a rigid body, so callers test the result.
engine::Rigidbody* BallStateBase::Body() const {
    return GetComponent<engine::Rigidbody>();
}

void BallStateBase::HoldHere(BallStopper& stopper) const {
    // A ball held still is held where it now is, not where this stopper last held one.
    if (stopper.freeze) {
        // Reads this ball's transform, so the new pose must be set before this runs.
        stopper.freezePosition = transform().position();
    }
}

TurfZone BallStateBase::GetTurfZone() const {
    // The order decides when several flags are set: a ball with both atBunker and atGreen answers
    // Bunker.
    if (data.atBunker) {
        return TurfZone::Bunker;
    }
    if (data.atRough3) {
        return TurfZone::Rough;
    }
    if (data.atRough2) {
        return TurfZone::FirstCut;
    }
    if (data.atGreen) {
        return TurfZone::Green;
    }
    if (data.atGrass) {
        return TurfZone::Fairway;
    }
    // Reached only with all five surface flags false. A rough ball that is also out of course has
    // already answered Rough above.
    return data.outOfCourse ? TurfZone::Hazard : TurfZone::OutOfBounds;
}

void BallStateBase::CopyPhysics(const BallStateBase& src) {
    engine::Rigidbody* from = src.Body();
    engine::Rigidbody* to = Body();
    // Both bodies are needed; with either missing, nothing is changed. Angular velocity is not
    // among the copied values.
    if (from == nullptr || to == nullptr) {
        return;
    }
    to->SetVelocity(from->velocity());
    to->SetUseGravity(from->useGravity());
    to->SetIsKinematic(from->isKinematic());
    to->SetDrag(from->drag());
    to->SetAngularDrag(from->angularDrag());
    to->SetFreezeRotation(from->freezeRotation());
}

void BallStateBase::CopyState(const BallStateBase& src) {
    // The pose goes first because HoldHere below takes the hold point from it.
    transform().SetPositionAndRotation(src.transform().position(), src.transform().rotation());
    CopyPhysics(src);
    MaterialSelector* skin = GetComponent<MaterialSelector>();
    if (const MaterialSelector* srcSkin = src.GetComponent<MaterialSelector>();
        skin != nullptr && srcSkin != nullptr) {
        skin->Select(srcSkin->selected());
    }
    BallSpin* spin = GetComponent<BallSpin>();
    if (const BallSpin* srcSpin = src.GetComponent<BallSpin>(); spin != nullptr && srcSpin) {
        spin->CopyState(*srcSpin);
    }
    BallStopper* stopper = GetComponent<BallStopper>();
    if (const BallStopper* srcStopper = src.GetComponent<BallStopper>();
        stopper != nullptr && srcStopper != nullptr) {
        // The freeze flag must arrive before HoldHere tests it. HoldHere then sets a held ball's
        // point to this ball's own position.
        stopper->CopyState(*srcStopper);
        HoldHere(*stopper);
    }
    CopyLieAndStroke(src.data, data);
}

SavedBall BallStateBase::GetSaveData() const {
    SavedBall saved;
    // The whole record is copied by value, tree flags and ground stay included, unlike in
    // CopyState.
    saved.data = data;
    saved.active = gameObject().activeSelf();
    saved.pos = transform().position();
    saved.rot = transform().rotation();
    return saved;
}

void BallStateBase::SetSaveData(const SavedBall& b) {
    gameObject().SetActive(b.active);
    transform().SetPositionAndRotation(b.pos, b.rot);
    data = b.data;
}

engine::Json BallStateBase::Serialize() const {
    // Fields of an absent component keep the defaults of BallStatus, so the list can still be
    // built for a ball without them.
    BallStatus status;
    status.position = transform().position();
    if (const engine::Rigidbody* body = Body()) {
        status.velocity = body->velocity();
        status.useGravity = body->useGravity();
        status.isKinematic = body->isKinematic();
        status.drag = body->drag();
        status.angularDrag = body->angularDrag();
        status.freezeRotation = body->freezeRotation();
    }
    if (const MaterialSelector* skin = GetComponent<MaterialSelector>()) {
        status.materialIndex = skin->selected();
    }
    if (const BallSpin* spin = GetComponent<BallSpin>()) {
        status.arcadeSpin = spin->Serialize();
    }
    if (const BallSpinV2* spin = GetComponent<BallSpinV2>()) {
        status.aerodynamicSpin = spin->Serialize();
    }
    if (const BallStopper* stopper = GetComponent<BallStopper>()) {
        status.freeze = stopper->freeze;
    }
    status.data = data;
    return status.ToList();
}

bool BallStateBase::Deserialize(const engine::Json& list) {
    BallStatus status;
    // Parsing fills a local status, so a rejected list leaves the ball exactly as it was.
    if (std::optional<std::string> error = BallStatus::FromList(list, status)) {
        engine::Log::Error("Ball status rejected: " + *error);
        return false;
    }
    // Only the position is applied; the ball keeps its current rotation.
    transform().SetPosition(status.position);
    if (engine::Rigidbody* body = Body()) {
        body->SetVelocity(status.velocity);
        body->SetUseGravity(status.useGravity);
        body->SetIsKinematic(status.isKinematic);
        body->SetDrag(status.drag);
        body->SetAngularDrag(status.angularDrag);
        body->SetFreezeRotation(status.freezeRotation);
    }
    // A ball without a skin selector sends -1 and has none to restore.
    if (MaterialSelector* skin = GetComponent<MaterialSelector>();
        skin != nullptr && status.materialIndex >= 0) {
        skin->Select(status.materialIndex);
    }
    // The nested lists were checked above with the whole list.
    if (BallSpin* spin = GetComponent<BallSpin>()) {
        (void)spin->Deserialize(status.arcadeSpin);
    }
    if (BallSpinV2* spin = GetComponent<BallSpinV2>()) {
        (void)spin->Deserialize(status.aerodynamicSpin);
    }
    if (BallStopper* stopper = GetComponent<BallStopper>()) {
        // The list brings the hold flag without a hold point, so the point is taken from the
        // position applied above.
        stopper->freeze = status.freeze;
        HoldHere(*stopper);
    }
    CopyLieAndStroke(status.data, data);
    // The shared helper skips this flag, but an import takes it over too.
    data.stayingAtGround = status.data.stayingAtGround;
    // Must follow the record copy, since it tests the state just imported.
    gameObject().SetActive(data.state != State::Wait);
    return true;
}

}  // namespace Tarsel
