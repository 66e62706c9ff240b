/*
 * Decides whether a shot gets help and how strongly. Start loads the stored level; at a hit
 * OnClubHit checks the conditions, judges the predicted landing through the manager, and either
 * lets the subclass bend the shot or moves the level. Subclasses supply CorrectByDDA and the
 * preference key and may replace the checks, with the FullShot helpers as ready-made versions.
 * SetDDALevel writes each accepted change to the preferences, from which the next Start reads it.
 */
#include "shot/DDABase.h"

#include <algorithm>
#include <cmath>

#include "account/ClubSelector.h"
#include "account/ClubsInfo.h"
#include "account/PlayerManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "shot/BallState.h"
#include "shot/Club.h"
#include "shot/ClubType.h"
#include "shot/DDAManager.h"
#include "shot/LaunchMath.h"
#include "shot/PlayerSetter.h"

namespace Tarsel {

namespace {}  // namespace

// Fills only references that are still empty, so ones assigned beforehand take precedence.
void DDABase::Initialize() {
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr) {
        if (!dda) {
            dda = gm->ddaManager;
        }
        if (!ball) {
            ball = gm->ball;
        }
    }
}

void DDABase::Start() {
    Initialize();
    engine::Prefs& prefs = world().prefs();
    const std::string key = GetPrefsToken();
    if (!prefs.HasKey(key)) {
        ddaLevel_ = defaultDDALevel;
        prefs.SetFloat(key, ddaLevel_);
    } else {
        const float stored = prefs.GetFloat(key, defaultDDALevel);
        // The finite test comes first because clamping would let NaN through.
        ddaLevel_ = std::isfinite(stored) ? std::clamp(stored, 0.0f, 1.0f) : defaultDDALevel;
    }
    if (dda) {
        dda->ShowLevels();
    }
}

// The handicap scales linearly: a stored level of 0.5 with a handicap of 24 gives 0.5 * 24 / 48 =
// 0.25. An override skips this scaling, and the stored level itself stays as it is.
float DDABase::GetDDALevel() const {
    float level = ddaLevel_;
    if (overrideDDALevel) {
        level = manualDDALevel;
    } else if (limitedByHandicap()) {
        PlayerManager* pm = PlayerManager::instance();
        const float handicap =
            pm != nullptr ? pm->GetPlayerData().Handicap : PlayerData::kInitialHandicap;
        level = ddaLevel_ * handicap / kScratchHandicap;
    }
    // A handicap beyond the scale or a plus handicap keeps the help within its range.
    return std::isfinite(level) ? std::clamp(level, 0.0f, 1.0f) : 0.0f;
}

void DDABase::SetDDALevel(float level) {
    if (!std::isfinite(level)) {
        return;
    }
    ddaLevel_ = std::clamp(level, 0.0f, 1.0f);
    world().prefs().SetFloat(GetPrefsToken(), ddaLevel_);
}

Club* DDABase::SelectedClub() const {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr && gm->clubSelector ? gm->clubSelector->GetSelectedClub() : nullptr;
}

engine::Rigidbody* DDABase::BallBody() const {
    return ball ? ball->RigidBody() : nullptr;
}

engine::Vector3 DDABase::HolePosition() const {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr) {
        return engine::Vector3::zero();
    }
    if (engine::Transform* hole = gm->GetCurrentHole()) {
        return hole->position();
    }
    engine::SceneObject* target = gm->GetHoleOrTargetPoint();
    return target != nullptr ? target->transform().position() : engine::Vector3::zero();
}

float DDABase::AverageDistance() const {
    const Club* club = SelectedClub();
    return club != nullptr ? ClubsInfo::GetClub(club->clubId).maxDistance : 0.0f;
}

float DDABase::DistanceToHole() const {
    if (!ball) {
        return 0.0f;
    }
    return LaunchMath::Flat(HolePosition() - ball->transform().position()).magnitude();
}

// A negative offset demands that much reserve: with the hole 100 m away and an offset of -24 the
// club must carry more than 124 m.
bool DDABase::CanReachHole(float offset) const {
    return DistanceToHole() - offset < AverageDistance();
}

bool DDABase::CheckConditions() {
    TurnManager* tm = TurnManager::instance();
    const Club* club = SelectedClub();
    return (tm == nullptr || tm->IsLocalPlayerTurn()) && club != nullptr &&
           club->hitSpeed >= minHitSpeed;
}

bool DDABase::FullShotConditions() {
    // The qualified call matters: a subclass whose CheckConditions forwards here would otherwise
    // recurse without end. Passing it also guarantees a selected club for the dereference below.
    if (!DDABase::CheckConditions()) {
        return false;
    }
    const Club* club = SelectedClub();
    GolfManager* gm = GolfManager::instance();
    const bool putter = club->clubType == ClubType::Putt || club->clubType == ClubType::ClassicPutt;
    const bool onGreen = gm != nullptr && gm->playerSetter && gm->playerSetter->IsAtGreen();
    return !putter && !onGreen;
}

bool DDABase::FullShotBadPrediction() {
    if (DDABase::BadPrediction()) {
        return true;
    }
    // With the green in reach, even a landing on good ground counts as bad unless it is on the
    // green.
    return CanReachHole(0.0f) && !(dda && dda->PredictedAt(greenTag));
}

bool DDABase::BadPrediction() {
    return !dda || dda->BadPrediction();
}

void DDABase::OnClubHit() {
    if (!CheckConditions()) {
        return;
    }
    if (BadPrediction()) {
        // At an effective level of zero a correction has no strength, so the stored level rises
        // instead, from 0 to 0.1 with the default increment.
        if (GetDDALevel() > 0.0f) {
            CorrectByDDA();
        } else if (!overrideDDALevel) {
            SetDDALevel(ddaLevel_ + ddaIncrement);
        }
        return;
    }
    engine::Log::Info("DDA: decreased: " + engine::ToString(ddaDecrement) +
                      " tag: " + (dda ? dda->GetPredictedTag() : std::string()));
    SetDDALevel(ddaLevel_ - ddaDecrement);
}

}  // namespace Tarsel
