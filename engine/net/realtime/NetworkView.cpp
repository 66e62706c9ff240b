/*
 * Links an object to the RealtimeClient of its world: outgoing calls go to the client, incoming
 * ones return through Dispatch to the handler registered by name, and the client's view table is
 * updated when the object ends.
 */
#include "engine/net/realtime/NetworkView.h"

#include "engine/core/World.h"
#include "engine/net/realtime/RealtimeClient.h"

namespace engine {

bool NetworkView::IsMine() const {
    if (!IsNetworked()) {
        return true;
    }
    const RealtimeClient* client = world().FindSystem<RealtimeClient>();
    return client != nullptr && client->LocalActorNumber() == ownerActor;
}

void NetworkView::SendRpc(const std::string& name, RpcTarget target, NetValue::Array args) {
    RealtimeClient* client = world().FindSystem<RealtimeClient>();
    if (target == RpcTarget::All || target == RpcTarget::AllBuffered) {
        std::string error;
        (void)Dispatch(name, args, client != nullptr ? client->LocalActorNumber() : 0, error);
    }
    // The local run above has to come first, since `args` is moved away here.
    if (client != nullptr) {
        client->SendRpc(*this, name, std::move(args), target);
    }
}

bool NetworkView::Dispatch(const std::string& name, const NetValue::Array& args, int sender,
                           std::string& error) {
    auto it = handlers_.find(name);
    if (it == handlers_.end()) {
        error = "no such call";
        return false;
    }
    // A handler may send a call that dispatches here again; restoring the old value lets the outer
    // handler still see its own sender.
    const int previous = rpcSender_;
    rpcSender_ = sender;
    const bool ok = it->second(args, error);
    rpcSender_ = previous;
    return ok;
}

void NetworkView::OnDestroy() {
    if (RealtimeClient* client = world().FindSystem<RealtimeClient>(); client != nullptr) {
        // Erases the entry only if it still refers to this view.
        if (client->FindView(viewId) == this) {
            client->ForgetView(viewId);
        }
    }
}

}  // namespace engine
