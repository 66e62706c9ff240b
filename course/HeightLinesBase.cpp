/*
 * Switches the green-reading aids as the eye height crosses a limit. The base class watches the
 * height, keeps the on/off state and drives the slope arrows; the derived classes extend
 * EnableLines with prepared meshes or the generated terrain's lines. Since the calls in Start,
 * Update and OnEnableLines are virtual, each of them reaches those extensions too.
 */
#include "course/HeightLinesBase.h"

#include "course/HeightArrows.h"
#include "course/ProceduralTerrain.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "presentation/CameraManager.h"
#include "round/GolfManager.h"

namespace Tarsel {

namespace {

// The aids' toggles are on until the graphic settings write them.
bool Toggle(engine::World& world, const char* key) {
    return world.prefs().GetInt(key, 1) == 1;
}

}  // namespace

bool HeightLinesBase::DroneSelected() {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr && gm->cameraManager &&
           gm->cameraManager->selectedCamera == CameraType::Drone;
}

void HeightLinesBase::Start() {
    if (!IsConfigured()) {
        gameObject().SetActive(false);
        return;
    }
    EnableLines(false);
    if (engine::Camera* eye = engine::Camera::main()) {
        eyeTransform = &eye->transform();
    }
    if (engine::SceneObject* player = engine::SceneObject::FindWithTag("localPlayer")) {
        playerTransform = &player->transform();
    }
}

void HeightLinesBase::Update() {
    if (DroneSelected() || !eyeTransform || !playerTransform) {
        return;
    }
    // Measured from the player's own height, so raised ground does not matter. With the default
    // limit of 1.3, eyes at 1.0 switch the aids on and at 1.6 off, and showHeightLines confines
    // the calls to the changes.
    const float eye = eyeTransform->position().y - playerTransform->position().y;
    if (showHeightLines) {
        // The explicit switch blocks only the hiding; low eyes still show the aids without it.
        if (!forceActive && eye >= lineActivationHeight) {
            EnableLines(false);
        }
    } else if (eye < lineActivationHeight) {
        EnableLines(true);
    }
}

void HeightLinesBase::EnableLines(bool enable) {
    if (DroneSelected()) {
        return;
    }
    // Set only past the drone check, so a request dropped there leaves the state unchanged and
    // Update can act once the drone is deselected.
    showHeightLines = enable;
    if (!heightArrows) {
        if (engine::SceneObject* found = engine::SceneObject::Find(HeightArrows::kObjectName)) {
            heightArrows = found->GetComponent<HeightArrows>();
        }
    }
    if (heightArrows) {
        if (enable) {
            heightArrows->Show();
        } else {
            heightArrows->Hide();
        }
    }
}

void HeightLinesBase::OnEnableLines(bool enable) {
    forceActive = enable;
    EnableLines(enable);
}

void HeightLinesMesh::EnableLines(bool enable) {
    HeightLinesBase::EnableLines(enable);
    // Asked again because the base's early return does not stop this override.
    if (DroneSelected()) {
        return;
    }
    // Everything is hidden first, so a club or toggle that rules out a mesh needs no code to hide
    // it.
    for (const auto& mesh : meshes) {
        if (mesh) {
            mesh->SetActive(false);
        }
    }
    GolfManager* gm = GolfManager::instance();
    const ClubType club = gm != nullptr ? gm->clubType : ClubType::Putt;
    // Irons get no meshes, and woods get none when IsZELK holds. Without a manager the club counts
    // as a putter.
    if (club == ClubType::Iron || (gm != nullptr && gm->IsZELK() && club == ClubType::Wood) ||
        !enable) {
        return;
    }
    const auto show = [this](std::size_t index) {
        if (index < meshes.size() && meshes[index]) {
            meshes[index]->SetActive(true);
        }
    };
    if (Toggle(world(), "linesToggle")) {
        show(1);
    }
    if (Toggle(world(), "gridToggle")) {
        show(0);
    }
}

void HeightLinesProcedural::EnableLines(bool enable) {
    HeightLinesBase::EnableLines(enable);
    if (terrain) {
        // The toggle can only veto: when it is off, the terrain is told false even for enable =
        // true.
        terrain->EnableHeightLines(Toggle(world(), "linesToggle") ? enable : false);
    }
}

}  // namespace Tarsel
