#pragma once

#include <optional>
#include <vector>

#include "account/Item.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/DontShowAgainButton.h"
#include "shot/Club.h"
#include "shot/ClubType.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

// The club in a rig's hand. It shows the model of the selected inventory item (its type, its
// level and, for course clubs, its club set), gives the club the hand swings that model's
// values, tells the round and the avatars, and gives the ball the look of the putters with an
// alignment line. The grip configuration sits on the same object.
//
// The rig swings one club: the holders below carry the models of every club type (a course
// type's holder selects its level object, and that one's first child selects the set model),
// while `club` takes the values of whatever is selected.
class ClubSelector : public engine::Component {
public:
    bool isLocalPlayerClub = false;
    // The club-selection help, hidden once the player selects a club.
    engine::Ref<DontShowAgainButton> helpSelectClub;
    // The model holder of each club type, indexed by ClubType.
    std::vector<engine::Ref<engine::SceneObject>> clubTypes;
    // The club the hand swings.
    engine::Ref<Club> club;
    ClubType clubType = ClubType::Wood;
    // A target-shot club's quality level, or a course club's position within its type.
    int clubLevel = 0;
    std::optional<Item> clubItem;
    // A club has been chosen for the coming shot; the game logics and panels read and clear it.
    bool clubSelected = true;
    // On each selection the club's "OffsetTweak" child goes back to its zero pose.
    bool zeroTweak = false;

    void Start() override;

    // Shows and records `item`; with `notify` the round hears of it.
    void SelectClub(const Item& item, bool notify, bool local);
    // Shows the item equipped for the round's club type.
    void UpdateClub();
    // The club the hand swings; none without one.
    Club* GetSelectedClub() const;
    const std::optional<Item>& GetSelectedItem() const { return clubItem; }
    // On the local player's turn the local rig's selector, else that of the player in turn.
    static ClubSelector* GetCurrentPlayerClubSelector();
    // The item in hand is a putter of a set whose putters carry the alignment line.
    bool IsVarrowline() const;
    // Gives the game's ball the look of the club in hand, on the rig whose turn it is.
    void UpdateBall(bool local);

    void Set6DOF();
    void Set3DOF();
    void SetZeroPosition();
    // Switches the avatar colliders of every classic club model (another player's club).
    void EnableAvatarColliders(bool enable);
    void SetYTweak(float y);
    void SetLeftHanded(bool left);
    void UpdateScales(int physicsVersion);

private:
    void ShowHolder(ClubType type);
    // The level objects of the course types' holders.
    std::vector<engine::SceneObject*> LevelObjects() const;
    // The club of the shown model gets its values.
    void ApplyClubValues(ClubType type, const Item* item);
};

}  // namespace Tarsel
