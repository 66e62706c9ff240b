#pragma once

#include "shot/ClubId.h"

namespace engine {
class Transform;
}

namespace Tarsel {
class Club;
}

namespace Tarsel::Scenes {

// A club model held by `container` (the hand holder, whose forward axis points along the
// shaft): the club object with the model part that stretches with the club's length, the head's
// reference point at the end of the model with its trigger collider, and the values of `id`.
// The club object is left inactive, so that its hits are armed when the caller enables it.
Club& BuildClub(engine::Transform& container, ClubId id);

// Gives a built club the values of the club `id` and puts its head at the model's length.
void EquipClub(Club& club, ClubId id);

}  // namespace Tarsel::Scenes
