/*
 * Holds a player's seat, nick, handedness and club, and passes them with the avatar switch and the
 * time scale from the owner's device to the others. Public setters send a remote call when Sends()
 * allows it; the underscore methods apply a value without sending, so a received call is not
 * echoed. RegisterCalls binds the call names to the receiving code. Some setters also apply the
 * value on the calling device, others only send it.
 */
#include "online/OnlinePlayerBase.h"

#include "account/ClubSelector.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/net/realtime/NetworkView.h"
#include "online/AvatarGetter.h"
#include "round/FastForward.h"
#include "round/GolfManager.h"
#include "shot/ControllerSelector.h"
#include "shot/LeftHanded.h"

namespace Tarsel {

using engine::RpcTarget;

OnlinePlayerBase::OnlinePlayerBase() = default;
OnlinePlayerBase::OnlinePlayerBase(const OnlinePlayerBase& other) = default;
OnlinePlayerBase::~OnlinePlayerBase() = default;

engine::NetworkView* OnlinePlayerBase::View() const {
    return GetComponent<engine::NetworkView>();
}

// localOnly outweighs the view: such an object is not on the owner side even if its view reports
// itself as ours.
bool OnlinePlayerBase::IsOwnerSide() const {
    const engine::NetworkView* view = View();
    return !localOnly && view != nullptr && view->IsMine();
}

bool OnlinePlayerBase::Sends() const {
    const engine::NetworkView* view = View();
    // The order matters: IsOwnerSide() is false for a null view and stops the && before the view
    // is dereferenced. Callers may therefore use View() unchecked once Sends() is true.
    return IsOwnerSide() && view->IsNetworked();
}

void OnlinePlayerBase::OnCreate() {
    RegisterCalls();
}

// Each name and argument list must match the RPC call that sends it. SelectClub sends
// `_selectClub`, which OnlinePlayerNoAvatar registers.
void OnlinePlayerBase::RegisterCalls() {
    engine::NetworkView* view = View();
    if (view == nullptr) {
        return;
    }
    view->RegisterRpc<int>("_setId", [this](int seat) { _setId(seat); });
    view->RegisterRpc<std::string>("_setNick", [this](const std::string& n) { _setNick(n); });
    view->RegisterRpc<bool>("_setLeftHanded", [this](bool left) { _setLeftHanded(left); });
    view->RegisterRpc<bool>("_showAvatar", [this](bool show) { _showAvatar(show); });
    view->RegisterRpc<float>("_setFastForward", [](float scale) {
        // A peer's scale is only taken within the game's own range.
        if (FastForward* ff = FastForward::instance()) {
            ff->SetTimeScaleFromRemote(scale);
        }
    });
}

void OnlinePlayerBase::Initialize() {
    gm = GolfManager::instance();
    if (Sends()) {
        SetLeftHanded(LeftHanded::IsLeftHanded());
    }
}

void OnlinePlayerBase::SetFastForward(float timeScale) {
    if (Sends()) {
        View()->RPC("_setFastForward", RpcTarget::OthersBuffered, timeScale);
    }
}

void OnlinePlayerBase::SetId(int seat) {
    // Applied before the sending test, so a local-only computer opponent gets its seat as well.
    _setId(seat);
    if (Sends()) {
        View()->RPC("_setId", RpcTarget::OthersBuffered, seat);
    }
}

void OnlinePlayerBase::_setId(int seat) {
    id = seat;
}

void OnlinePlayerBase::SetNick(const std::string& value) {
    _setNick(value);
    if (Sends()) {
        View()->RPC("_setNick", RpcTarget::OthersBuffered, value);
    }
}

void OnlinePlayerBase::_setNick(const std::string& value) {
    nick = value;
    AvatarGetter* getter = GetComponent<AvatarGetter>();
    // The avatar loads here only if the preference is 1; an unset preference reads as 0 and leaves
    // it alone.
    if (getter != nullptr && engine::World::Current().prefs().GetInt("avatarToggle", 0) == 1) {
        getter->LoadAvatar(nick);
    }
}

// Only sends: the mirroring is done by `_setLeftHanded` on the devices that receive it.
void OnlinePlayerBase::SetLeftHanded(bool leftHanded) {
    if (Sends()) {
        View()->RPC("_setLeftHanded", RpcTarget::OthersBuffered, leftHanded);
    }
}

void OnlinePlayerBase::_setLeftHanded(bool leftHanded) {
    if (!clubModels) {
        return;
    }
    engine::Vector3 scale = clubModels->localScale();
    // The sign is set outright, not flipped, so repeated calls give the same result. A scale of
    // (1, 2, 2) becomes (-1, 2, 2) for a left-handed player; an x other than 1 or -1 is not kept.
    scale.x = leftHanded ? -1.0f : 1.0f;
    clubModels->SetLocalScale(scale);
}

void OnlinePlayerBase::SelectClub(const Item& item) {
    selectedItem = item;
    if (Sends()) {
        View()->RPC("_selectClub", RpcTarget::Others, item.type, item.level, item.level2,
                    item.model);
    }
}

void OnlinePlayerBase::ShowAvatar(bool show) {
    engine::Log::Warning(std::string("Show avatar ") + (show ? "True" : "False"));
    _showAvatar(show);
    if (Sends()) {
        View()->RPC("_showAvatar", RpcTarget::OthersBuffered, show);
    }
}

void OnlinePlayerBase::_showAvatar(bool show) {
    AvatarGetter* getter = GetComponent<AvatarGetter>();
    if (getter == nullptr) {
        return;
    }
    if (show) {
        // Uses the nick held at this moment, so the nick has to be set first. The avatar
        // preference is not consulted here.
        getter->LoadAvatar(nick);
    } else {
        getter->AvatarUnload();
    }
}

void OnlinePlayerBase::UpdateControllerMode() {
    GolfManager* manager = GolfManager::instance();
    const ControllerSelector* selector = manager != nullptr ? manager->controller.get() : nullptr;
    // Without a manager or a selector the player falls back to club mode.
    if (selector != nullptr && selector->controllerMode) {
        SetControllerMode();
    } else {
        SetClubMode();
    }
}

}  // namespace Tarsel
