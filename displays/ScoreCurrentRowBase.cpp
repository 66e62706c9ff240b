/*
 * Writes one player's values into the text widgets of a score row and switches its turn marker.
 * Each method tests its own widget first, so a row whose scene leaves one unassigned still shows
 * the others.
 */
#include "displays/ScoreCurrentRowBase.h"

#include "core/UnitSystem.h"
#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"

namespace Tarsel {

void ScoreCurrentRowBase::Initialize() {
    if (txtLastDistance) {
        txtLastDistance->SetText("");
    }
    SetTurn(false);
}

void ScoreCurrentRowBase::SetTurn(bool hasTurn) {
    if (turnInfo) {
        turnInfo->SetActive(hasTurn);
    }
}

void ScoreCurrentRowBase::SetHandicap(float handicap) {
    if (txtHandicap) {
        txtHandicap->SetText(engine::Format("{0:0.#}", handicap));
    }
}

void ScoreCurrentRowBase::SetNick(const std::string& nick) {
    if (txtNick) {
        txtNick->SetText(nick);
    }
}

void ScoreCurrentRowBase::SetLastDistance(float distance) {
    if (!txtLastDistance) {
        return;
    }
    // Zero counts as a real distance and is formatted; the dash is for values below it.
    if (distance < 0.0f) {
        txtLastDistance->SetText("-");
        return;
    }
    txtLastDistance->SetText(UnitSystem::FormatDistance(
        UnitSystem::FromSystemDistanceUnits(distance), DistanceFormat::_0u));
}

}  // namespace Tarsel
