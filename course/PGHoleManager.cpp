/*
 * Manages a fixed pool of holes that are switched on, placed and put away again rather than
 * created and destroyed. For a generated green the order is DeleteAllHoles, one CreateHole per
 * cell, then SetupHoles once the terrain can be hit by rays; SetupHoles ends in SetupCameras,
 * which picks the active hole. Selecting only moves the index and the game's references, while
 * activating also switches the holes' cameras and marks and then selects. Trigger zones feed back
 * into the selection through the listener set in SetupCameras.
 */
#include "course/PGHoleManager.h"

#include <algorithm>
#include <cmath>

#include "course/Hole.h"
#include "course/HoleFlagMulti.h"
#include "course/ProceduralTerrain.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "platform/TriggerNotifier.h"
#include "presentation/CameraManager.h"
#include "presentation/CameraType.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "shot/BallState.h"

namespace Tarsel {

namespace {

constexpr float kLift = 50.0f;
constexpr float kDropLength = 100.0f;
constexpr float kClosestBound = 1000.0f;
const engine::Vector3 kOutOfTheWay{0.0f, 100.0f, 0.0f};

// A missing manager or game info and a negative target all give hole 0. The upper end is left to
// the clamps in SelectHole and ActivateHole.
int FirstTarget() {
    GolfManager* gm = GolfManager::instance();
    const GameInfo* info = gm != nullptr ? gm->GetGameInfo() : nullptr;
    return info != nullptr ? std::max(info->initialTarget, 0) : 0;
}

}  // namespace

Hole* PGHoleManager::GetHole(int id) const {
    if (id < 0 || id >= static_cast<int>(holes.size())) {
        return nullptr;
    }
    return holes[static_cast<std::size_t>(id)].get();
}

Hole* PGHoleManager::GetCurrentHole() const {
    return GetHole(currentHole_);
}

Hole* PGHoleManager::GetNextHole() const {
    // On the last hole the index falls outside the list, so GetHole answers null.
    return GetHole(currentHole_ + 1);
}

Hole* PGHoleManager::GetPreviousHole() const {
    return currentHole_ > 0 ? GetHole(currentHole_ - 1) : nullptr;
}

void PGHoleManager::DeleteAllHoles() {
    for (const auto& hole : holes) {
        if (hole) {
            // The entries stay in the list, so CreateHole can bring the same objects back into
            // play.
            hole->gameObject().SetActive(false);
            hole->transform().SetPosition(kOutOfTheWay);
        }
    }
}

void PGHoleManager::Initialize() {
    SelectHole(FirstTarget());
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->IsPuttingGreen()) {
        ActivateHole(currentHole_);
    }
}

void PGHoleManager::SelectHole(int index) {
    if (holes.empty()) {
        return;
    }
    // The index moves even when the slot is empty or no game manager exists; only the game's
    // references are then left as they were.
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

void PGHoleManager::ActivateHole(int index) {
    // Everything is switched off before one hole is switched on, so two holes are not left active
    // together.
    for (const auto& hole : holes) {
        if (hole) {
            hole->ActivateCamera(false);
            hole->ActivateHole(false);
            hole->SetAutoCamera(false);
            hole->ActivateMark(false);
        }
    }
    if (index < 0 || holes.empty()) {
        return;
    }
    // An index past the end falls back to the last hole: 20 with 18 holes activates 17.
    const int chosen = std::min(index, static_cast<int>(holes.size()) - 1);
    if (Hole* hole = GetHole(chosen)) {
        hole->ActivateHole(true);
        hole->SetAutoCamera(true);
        hole->ActivateMark(true);
    }
    SelectHole(chosen);
}

void PGHoleManager::SelectClosestHole() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->ball) {
        return;
    }
    const engine::Vector3 ball = gm->ball->transform().position();
    Hole* best = nullptr;
    // A hole must be nearer than this bound to be chosen. When none is, the game keeps its current
    // hole.
    float bestDistance = kClosestBound;
    for (const auto& hole : holes) {
        // Holes out of play wait at one spot off the green: they are never the nearest.
        if (!hole || !hole->gameObject().activeInHierarchy()) {
            continue;
        }
        const engine::Vector3 p = hole->transform().position();
        // Height is left out of the distance: a hole 3 away in x and 4 in z counts as 7, whatever
        // its y.
        const float d = std::fabs(p.x - ball.x) + std::fabs(p.z - ball.z);
        if (d < bestDistance) {
            bestDistance = d;
            best = hole.get();
        }
    }
    if (best != nullptr) {
        gm->hole = &best->gameObject();
    }
}

void PGHoleManager::NextHole() {
    // SelectHole clamps, so on the last hole this selects the same hole again.
    SelectHole(currentHole_ + 1);
}

void PGHoleManager::FinishHole(int index) {
    if (index < 1 || index >= static_cast<int>(holes.size())) {
        return;
    }
    if (Hole* hole = GetHole(index); hole != nullptr && hole->flag) {
        hole->flag->FinishFlag();
    }
}

void PGHoleManager::SetupHoles(bool setHeight, bool initializeFlags) {
    if (initializeFlags) {
        for (const auto& hole : holes) {
            if (hole && hole->flag) {
                hole->flag->Initialize();
            }
        }
    }
    // The lift is a pass of its own, so every hole in play is already raised when the first drop
    // ray is cast.
    if (setHeight) {
        for (const auto& hole : holes) {
            if (hole && hole->gameObject().activeInHierarchy()) {
                hole->transform().SetPosition(hole->transform().position() +
                                              engine::Vector3(0.0f, kLift, 0.0f));
            }
        }
    }
    int inPlay = 0;
    Hole* lone = nullptr;
    for (const auto& hole : holes) {
        if (!hole || !hole->gameObject().activeInHierarchy()) {
            continue;
        }
        // Counted before the drop, so a hole whose ray finds no terrain is still in play.
        ++inPlay;
        lone = hole.get();
        if (setHeight) {
            // The hole has been raised by 50, so starting 40 below it puts the ray 10 above its
            // former height. With a length of 100 it reaches 90 below that height.
            const engine::Vector3 from =
                hole->transform().position() - engine::Vector3(0.0f, kLift - 10.0f, 0.0f);
            engine::RaycastHit hit;
            if (!engine::Physics::Raycast(from, engine::Vector3::down(), hit, kDropLength,
                                          terrainLayer, engine::QueryTriggerInteraction::Ignore)) {
                continue;
            }
            hole->transform().SetPosition(hit.point + engine::Vector3(0.0f, holeOffset, 0.0f));
        }
        // The flag is positioned after the drop because it must start from the hole's final place.
        if (hole->flag) {
            hole->flag->InitializePosition();
        }
    }
    // A lone hole played from close by needs no flag to aim at. The holes in play count, not the
    // pool, which always holds more than a one-hole green uses.
    GolfManager* gm = GolfManager::instance();
    const GameInfo* info = gm != nullptr ? gm->GetGameInfo() : nullptr;
    // With a count of one, lone is that single hole and cannot be null here.
    if (inPlay == 1 && info != nullptr && info->distance < 2.0f) {
        engine::Log::Info("desactivando");
        lone->ActivateFlag(false);
    } else {
        engine::Log::Info("deja activo");
    }
    SetupCameras();
}

void PGHoleManager::SetupCameras() {
    GolfManager* gm = GolfManager::instance();
    const bool practice = gm != nullptr && gm->IsPractice();
    for (const auto& hole : holes) {
        if (!hole) {
            continue;
        }
        if (hole->cameraActivator) {
            if (auto* notifier = hole->cameraActivator->GetComponent<TriggerNotifier>()) {
                notifier->listener = this;
            }
        }
        // Each hole starts switched off. In practice all of them then get their automatic camera,
        // and no single hole is activated below.
        hole->ActivateCamera(false);
        hole->ActivateMark(false);
        hole->SetAutoCamera(false);
        if (practice) {
            hole->SetAutoCamera(true);
        }
    }
    if (gm != nullptr && gm->IsMainMenu()) {
        ActivateHole(-1);
    } else if (!practice) {
        ActivateHole(FirstTarget());
    }
}

void PGHoleManager::CreateHole(int id, const TerrainCell& cell, const engine::Transform& offset) {
    Hole* hole = GetHole(id);
    if (hole == nullptr) {
        engine::Log::Error("PGHoleManager: no hole " + std::to_string(id) + " in the pool");
        return;
    }
    hole->gameObject().SetActive(true);
    hole->SetId(id);
    // Grid cells are one local unit wide, so the scale turns them into world distances: cell (2,
    // 3) at scale 0.5 lies 1.25 along x and 1.75 along z. The rotation of the offset plays no
    // part. The height is the green's own until SetupHoles drops the hole.
    const engine::Vector3 scale = offset.localScale();
    hole->transform().SetPosition(
        offset.position() + engine::Vector3((static_cast<float>(cell.x) + 0.5f) * scale.x, 0.0f,
                                            (static_cast<float>(cell.y) + 0.5f) * scale.z));
    if (hole->flag) {
        hole->flag->Initialize();
    }
}

void PGHoleManager::SetCurrentSceneHoles() {
    const std::vector<Hole*> found = engine::FindObjectsOfType<Hole>(true);
    holes.clear();
    const int count = static_cast<int>(found.size());
    // Ids are expected to run from 0 to count - 1. A gap is skipped, a higher id is not picked up,
    // and of two equal ids the first one found is taken.
    for (int i = 0; i < count; ++i) {
        auto it =
            std::find_if(found.begin(), found.end(), [i](const Hole* h) { return h->holeId == i; });
        if (it == found.end()) {
            continue;
        }
        holes.emplace_back(*it);
        if ((*it)->flag) {
            (*it)->flag->Initialize();
        }
    }
    // The holes keep the heights they have in the scene, and their flags were initialized in the
    // loop above.
    SetupHoles(false, false);
}

void PGHoleManager::OnTriggerNotifierEnter(engine::SceneObject* go, engine::Collider&) {
    Hole* entered = go != nullptr ? go->GetComponent<Hole>() : nullptr;
    if (entered == nullptr) {
        return;
    }
    // The list index of the hole with that id (they are equal once the green set the ids).
    for (int i = 0; i < static_cast<int>(holes.size()); ++i) {
        if (holes[static_cast<std::size_t>(i)].get() == entered) {
            SelectHole(i);
            break;
        }
    }
    // This follows SelectHole, which has pointed the game's hole camera at the entered hole; the
    // other way round the previous hole's camera would be shown first.
    if (GolfManager* gm = GolfManager::instance(); gm != nullptr && gm->cameraManager) {
        gm->cameraManager->SelectCamera(CameraType::Hole);
    }
}

void PGHoleManager::OnTriggerNotifierExit(engine::SceneObject*, engine::Collider&) {
    engine::Log::Info("sale de zona");
}

}  // namespace Tarsel
