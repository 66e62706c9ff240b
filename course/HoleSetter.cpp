/*
 * Decides where a hole's cup goes and has a HoleMaker cut it there. Start picks the position, from
 * the hole's record or from the object's own place, and MakeHole checks it, fills the old cup if
 * asked, cuts the new one and moves the object onto it.
 */
#include "course/HoleSetter.h"

#include <string>

#include "course/HoleMaker.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/LayerMask.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicGC.h"

namespace Tarsel {

void HoleSetter::Start() {
    if (!testMode) {
        GolfManager* gm = GolfManager::instance();
        if (gm == nullptr || !gm->IsClassic()) {
            return;
        }
        const GameInfo* info = gm->GetGameInfo();
        auto* score = gm->GetScoreLogic<ScoreLogicGC>();
        const int current = score != nullptr ? score->GetCurrentHole() : -1;
        // No record for the hole (an empty reply, say): the modelled cup is played.
        if (info == nullptr || current < 0 || current >= static_cast<int>(info->holesInfo.size())) {
            engine::Log::Warning("HoleSetter: no record for hole " + std::to_string(current) +
                                 "; the cup stays where it is");
            return;
        }
        const HolesInfo& record = info->holesInfo[static_cast<std::size_t>(current)];
        // Both coordinates at exactly 0 mean that no pin was given; (0, 3.5) still counts as a
        // pin.
        if (record.flagPosX != 0.0f || record.flagPosZ != 0.0f) {
            MakeHole(record.flagPosX, 0.0f, record.flagPosZ);
            return;
        }
        if (plugHole) {
            return;
        }
    }
    const engine::Vector3 at = transform().position();
    MakeHole(at.x, 0.0f, at.z);
}

bool HoleSetter::MakeHole(float x, float y, float z) {
    const int layerMask = engine::LayerMask::GetMask(kTerrainLayerName);
    HoleMaker maker;
    const engine::Vector3 pin(x, y, z);
    // The check takes the same radius and the same 24 rim vertices as the cut below, so both look
    // at the same rim.
    if (!maker.CanMakeHole(layerMask, pin, radius, 24)) {
        engine::Log::Error("Cup not cut: the pin (" + std::to_string(x) + ", " + std::to_string(z) +
                           ") is not on the green");
        return false;
    }
    gameObject().SetActive(false);
    if (plugHole) {
        // Must run before the object moves, since its present position marks the old cup. The
        // default radius 0.06 gives a plug radius of 0.16.
        maker.PlugHole(layerMask, transform().position(), radius + 0.1f);
    }
    const bool cut = maker.MakeHole(layerMask, pin, radius, depth, 24);
    if (cut) {
        transform().SetPosition(maker.GetHolePosition() + engine::Vector3(0.0f, yOffset, 0.0f));
        transform().SetEulerAngles(rotation);
    }
    gameObject().SetActive(true);
    return cut;
}

}  // namespace Tarsel
