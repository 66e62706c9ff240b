#include "online/BallDummy.h"

#include "engine/core/SceneObject.h"
#include "shot/BallStateBase.h"

namespace Tarsel {

SavedBall BallDummy::GetSaveData() const {
    SavedBall saved = ball ? ball->GetSaveData() : SavedBall{};
    saved.dummyActive = gameObject().activeSelf();
    return saved;
}

void BallDummy::SetSaveData(const SavedBall& sb) {
    if (ball) {
        ball->SetSaveData(sb);
    }
    gameObject().SetActive(sb.dummyActive);
}

}  // namespace Tarsel
