#include "shot/BallStateBase.h"

#include "engine/core/SceneObject.h"

namespace Tarsel {

void BallStateBase::CopyState(const BallStateBase& src) {
    transform().SetPositionAndRotation(src.transform().position(), src.transform().rotation());
    const BallData& s = src.data;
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

SavedBall BallStateBase::GetSaveData() const {
    SavedBall saved;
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

}  // namespace Tarsel
