#pragma once

#include "shot/ClubId.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Tarsel {
class Club;
class ClubSelector;
class ClubSpeedBoost;
}  // namespace Tarsel

namespace Tarsel::Scenes {

// A club model held by `container` (the hand holder, whose forward axis points along the
// shaft): the club object with the model part that stretches with the club's length, the head's
// reference point at the end of the model with its trigger collider, and the values of `id`.
// The club object is left inactive, so that its hits are armed when the caller enables it.
Club& BuildClub(engine::Transform& container, ClubId id);

// The clubs in a rig's hand: under `hand` the club selector with its grip configuration, under it
// the floor guard that carries the club models, and the club `id` held by `hand`. The club holds
// the detector of the swing ring.
ClubSelector& BuildClubHand(engine::Transform& hand, ClubId id);

// The models of every club type under the club's stretched model part, as the selector shows
// them: a holder per club type; a course type's holder selects one object per level, whose first
// child selects the model of a club set. Each level object carries the colliders the club shows
// when it is another player's (`AvatarColliders`, off).
void BuildClubModels(ClubSelector& selector, engine::Transform& model);

// The speed-help panel under `parent`: the number field, the bar of dots, the number text and the
// real-speed and restore buttons, bound to the panel's operations.
ClubSpeedBoost& BuildSpeedHelpPanel(engine::SceneObject& parent);

// Gives a built club the values of the club `id` and puts its head at the model's length.
void EquipClub(Club& club, ClubId id);

}  // namespace Tarsel::Scenes
