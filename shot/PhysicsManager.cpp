/*
 * Settles the physics version at Start, or earlier if GetPhysicsVersion is called first, from the
 * stored preference or else the default. Initialize and SetPhysicsVersion both apply it through
 * _setPhysicsVersion, which passes it to the ball, the info button and the club speed boost where
 * these are set.
 */
#include "shot/PhysicsManager.h"

#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "shot/BallState.h"
#include "shot/ClubSpeedBoost.h"

namespace Tarsel {

void PhysicsManager::Start() {
    if (!initialized) {
        Initialize();
    }
}

void PhysicsManager::Initialize() {
    // Set before the version is applied, so that a callee asking for GetPhysicsVersion meanwhile
    // doesn't start Initialize again.
    initialized = true;
    if (engine::Application::isEditor() && debugPhysicsVersion > 0) {
        _setPhysicsVersion(debugPhysicsVersion);
        return;
    }
    engine::Prefs& prefs = world().prefs();
    if (prefs.HasKey(prefsPhysicsVersionKey)) {
        _setPhysicsVersion(prefs.GetInt(prefsPhysicsVersionKey, defaultPhysicsVersion));
    } else {
        _setPhysicsVersion(defaultPhysicsVersion);
        prefs.SetInt(prefsPhysicsVersionKey, defaultPhysicsVersion);
    }
}

void PhysicsManager::SetPhysicsVersion(std::int32_t version) {
    _setPhysicsVersion(version);
    world().prefs().SetInt(prefsPhysicsVersionKey, version);
}

std::int32_t PhysicsManager::GetPhysicsVersion() {
    if (!initialized) {
        Initialize();
    }
    if (engine::Application::isEditor() && debugPhysicsVersion >= 0) {
        return debugPhysicsVersion;
    }
    return physicsVersion;
}

void PhysicsManager::_setPhysicsVersion(std::int32_t version) {
    // Stored before the others are told, so code that reads physicsVersion from those calls sees
    // the new value.
    physicsVersion = version;
    if (ball) {
        ball->SetPhysicsVersion(version);
    }
    if (btnMoreInfo) {
        btnMoreInfo->SetActive(version > 0);
    }
    if (clubSpeedBoost) {
        clubSpeedBoost->OnPhysicsUpdated();
    }
}

}  // namespace Tarsel
