#include "course/PGHoleManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "course/Hole.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "presentation/CameraManager.h"
#include "presentation/CameraType.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "shot/BallState.h"

namespace Tarsel {

void PGHoleManager::ActivateHole(int index) {
    for (int i = 0; i < static_cast<int>(holes.size()); ++i) {
        Hole* hole = holes[static_cast<std::size_t>(i)].get();
        if (hole == nullptr) {
            continue;
        }
        const bool on = i == index;
        if (hole->holeCamera) {
            hole->holeCamera->SetActive(on);
        }
        if (hole->flag) {
            hole->flag->SetActive(on);
        }
    }
    activeHole_ = index;
    SelectHole(index);
}

void PGHoleManager::FinishHole(int index) {
    if (index < 1 || index >= static_cast<int>(holes.size())) {
        return;
    }
    finished_.resize(holes.size(), false);
    finished_[static_cast<std::size_t>(index)] = true;
}

bool PGHoleManager::IsFinished(int index) const {
    return index >= 0 && index < static_cast<int>(finished_.size()) &&
           finished_[static_cast<std::size_t>(index)];
}

Hole* PGHoleManager::GetCurrentHole() const {
    if (currentHole_ < 0 || currentHole_ >= static_cast<int>(holes.size())) {
        return nullptr;
    }
    return holes[static_cast<std::size_t>(currentHole_)].get();
}

void PGHoleManager::Initialize() {
    GolfManager* gm = GolfManager::instance();
    int first = 0;
    if (gm != nullptr && gm->GetGameInfo() != nullptr) {
        first = std::max(gm->GetGameInfo()->initialTarget, 0);
    }
    finished_.assign(holes.size(), false);
    if (gm != nullptr && gm->IsPuttingGreen()) {
        ActivateHole(first);
    } else {
        SelectHole(first);
    }
}

void PGHoleManager::OnTriggerNotifierEnter(engine::SceneObject* go, engine::Collider&) {
    Hole* entered = go != nullptr ? go->GetComponent<Hole>() : nullptr;
    if (entered == nullptr) {
        return;
    }
    for (int i = 0; i < static_cast<int>(holes.size()); ++i) {
        Hole* hole = holes[static_cast<std::size_t>(i)].get();
        if (hole != nullptr && hole->holeId == entered->holeId) {
            SelectHole(i);
            break;
        }
    }
    if (GolfManager* gm = GolfManager::instance(); gm != nullptr && gm->cameraManager) {
        gm->cameraManager->SelectCamera(CameraType::Hole);
    }
}

void PGHoleManager::OnTriggerNotifierExit(engine::SceneObject*, engine::Collider&) {
    engine::Log::Info("sale de zona");
}

void PGHoleManager::SelectClosestHole() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->ball) {
        return;
    }
    const engine::Vector3 ball = gm->ball->transform().position();
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(holes.size()); ++i) {
        Hole* hole = holes[static_cast<std::size_t>(i)].get();
        if (hole == nullptr) {
            continue;
        }
        const engine::Vector3 p = hole->transform().position();
        const float d = std::fabs(p.x - ball.x) + std::fabs(p.z - ball.z);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    if (best >= 0) {
        SelectHole(best);
    }
}

void PGHoleManager::SelectHole(int index) {
    if (holes.empty()) {
        currentHole_ = -1;
        return;
    }
    currentHole_ = std::clamp(index, 0, static_cast<int>(holes.size()) - 1);
    Hole* hole = GetCurrentHole();
    GolfManager* gm = GolfManager::instance();
    if (hole == nullptr || gm == nullptr) {
        return;
    }
    gm->hole = &hole->gameObject();
    if (gm->cameraManager && hole->holeCamera) {
        gm->cameraManager->SetGameCamera(CameraType::Hole, hole->holeCamera.get());
    }
}

void PGHoleManager::SetupHoles(bool, bool initializeFlags) {
    // Dropping the holes onto the terrain needs the physics queries; until then they keep the
    // height the scene gives them.
    if (initializeFlags) {
        finished_.assign(holes.size(), false);
    }
    for (const auto& hole : holes) {
        if (hole && hole->flag && hole->gameObject().activeSelf()) {
            hole->flag->transform().SetPosition(hole->transform().position());
        }
    }
}

}  // namespace Tarsel
