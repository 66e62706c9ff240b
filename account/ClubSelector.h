#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

class Club;

// The clubs a rig holds in its hand: one object per club type (Wood, Iron, Pitch, Putt), the one
// of the type in hand being the selected club. The grip configuration sits on the same object.
class ClubSelector : public engine::Component {
public:
    // Indexed by the four-value club type.
    std::vector<engine::Ref<engine::SceneObject>> clubObjects;
    // A club has been chosen on this rig.
    bool clubSelected = false;

    // The club on the object of the type in hand (the round's club type), or none.
    Club* GetSelectedClub() const;
};

}  // namespace Tarsel
