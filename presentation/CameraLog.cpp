/*
 * Turns the camera state of the moment into one tab-separated row and appends it to a file. Write
 * calls Line, which asks ActiveCamera for the object to describe, so a row shows what the round's
 * camera manager has active at the time of the call. Open has to succeed first; until then Write
 * does nothing.
 */
#include "presentation/CameraLog.h"

#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "presentation/CameraManager.h"
#include "presentation/CameraSM.h"
#include "round/GolfManager.h"

namespace Tarsel {

engine::SceneObject* CameraLog::ActiveCamera() {
    GolfManager* gm = GolfManager::instance();
    CameraManager* cameras = gm != nullptr ? gm->cameraManager.get() : nullptr;
    if (cameras == nullptr) {
        return nullptr;
    }
    // A zone camera covers the slots while the ball is in its zone.
    for (const auto& zone : cameras->zoneCameras) {
        if (zone && zone->activeInHierarchy()) {
            return zone.get();
        }
    }
    engine::SceneObject* selected = cameras->GetCamera(cameras->GetSelectedCamera());
    // The selection can point to a slot that is switched off, as it does after a zone camera has
    // taken over, so the object's own state decides.
    return selected != nullptr && selected->activeInHierarchy() ? selected : nullptr;
}

std::string CameraLog::Line(long long frame, double time) {
    engine::SceneObject* camera = ActiveCamera();
    std::string line = std::to_string(frame) + "\t" + engine::FormatInvariant("{0:0.000}", time);
    if (camera == nullptr) {
        // Eight placeholders after frame and time keep this row at the ten columns of kHeader.
        return line + "\t-\t-\t0\t0\t0\t0\t0\t0";
    }
    std::string shot = "-";
    if (auto* machine = camera->GetComponent<CameraSM>()) {
        if (CameraSMState* state = machine->GetCurrentState()) {
            shot = state->name;
        }
    }
    const engine::Vector3 p = camera->transform().position();
    const engine::Vector3 r = camera->transform().eulerAngles();
    line += "\t" + camera->name() + "\t" + shot;
    for (float v : {p.x, p.y, p.z, r.x, r.y, r.z}) {
        line += "\t" + engine::FormatInvariant("{0:0.000}", v);
    }
    return line;
}

bool CameraLog::Open(const std::string& path, std::string& error) {
    out_.open(path, std::ios::trunc);
    if (!out_) {
        error = "cannot write the camera log " + path;
        return false;
    }
    out_ << kHeader << '\n';
    return true;
}

void CameraLog::Write(long long frame, double time) {
    if (out_.is_open()) {
        out_ << Line(frame, time) << '\n';
    }
}

}  // namespace Tarsel
