/*
 * Turns a room member's object messages into changes of the room's state and relays them to the
 * other actors. The handlers share two records: viewOwners, which says whose view an id is, and
 * cache, which holds creation messages and buffered calls in arrival order. OnInstantiate has to
 * register a view before a call, pose or destroy for it can pass. A message that fails a check
 * goes to Drop with a reason and leaves both records as they were.
 */
#include "engine/net/realtime/RealtimeHub.h"

#include <algorithm>

#include "engine/net/realtime/RealtimeProtocol.h"

// The room's networked objects: creation, removal, remote calls and poses, each accepted only
// from the actor the object belongs to.
namespace engine {

using realtime_protocol::Fields;
using realtime_protocol::Int;
using realtime_protocol::Op;
using realtime_protocol::OpValue;

void RealtimeHub::RemoveActorObjects(Room& room, int actorNumber) {
    // The ids are gathered first because erasing from viewOwners inside the range loop would
    // invalidate the iterator the loop stands on.
    std::vector<int> views;
    for (const auto& [view, owner] : room.viewOwners) {
        if (owner == actorNumber) {
            views.push_back(view);
        }
    }
    for (int view : views) {
        room.viewOwners.erase(view);
        // One view can have several entries, its creation message and its buffered calls. They go
        // together, or a stored call would outlive its object.
        std::erase_if(room.cache, [view](const CacheEntry& e) { return e.viewId == view; });
        SendToRoom(room, {OpValue(Op::DestroyObject), NetValue(static_cast<std::int32_t>(view))},
                   actorNumber);
    }
}

void RealtimeHub::OnInstantiate(Connection& c, const NetValue::Array& m) {
    Fields f(m);
    std::int32_t viewId = 0, group = 0;
    std::string templateName;
    Vector3 position;
    Quaternion rotation;
    if (!f.Get(1, viewId) || !f.Get(2, templateName) || !f.Get(3, position) ||
        !f.Get(4, rotation) || !f.Get(5, group)) {
        Drop(c, f.error());
        return;
    }
    Room* room = RoomOf(c);
    if (room == nullptr) {
        Drop(c, "an object outside a room");
        return;
    }
    // The quotient names the actor and the remainder must not be zero: actor 2 may use 200001 to
    // 299999, while 200000 and 300001 are refused. An id still in use is refused too, so an
    // existing owner is not overwritten.
    if (viewId / kViewIdsPerActor != c.actor || viewId % kViewIdsPerActor == 0 ||
        room->viewOwners.count(viewId) != 0 || templateName.empty()) {
        Drop(c, "object " + std::to_string(viewId) + " of actor " + std::to_string(c.actor) +
                    " refused");
        return;
    }
    room->viewOwners[viewId] = c.actor;
    NetValue::Array message{OpValue(Op::InstantiateObject),
                            NetValue(viewId),
                            NetValue(templateName),
                            NetValue(position),
                            NetValue(rotation),
                            NetValue(group),
                            NetValue(static_cast<std::int32_t>(c.actor)),
                            NetValue(static_cast<std::int32_t>(c.actor))};
    // This entry precedes any buffered call on the view, since OnRpc refuses ids that are not
    // registered yet.
    room->cache.push_back({viewId, message});
    SendToRoom(*room, message, c.actor);
}

void RealtimeHub::OnDestroy(Connection& c, const NetValue::Array& m) {
    Fields f(m);
    std::int32_t viewId = 0;
    if (!f.Get(1, viewId)) {
        Drop(c, f.error());
        return;
    }
    Room* room = RoomOf(c);
    auto owner =
        room != nullptr ? room->viewOwners.find(viewId) : decltype(room->viewOwners.end()){};
    // The null test must stay first: without a room, owner is an empty iterator that may not be
    // compared or dereferenced. The master may also destroy views of other actors, unlike calls
    // and poses, which need the owner.
    if (room == nullptr || owner == room->viewOwners.end() ||
        (owner->second != c.actor && room->master != c.actor)) {
        Drop(c, "destroy of object " + std::to_string(viewId) + " refused");
        return;
    }
    room->viewOwners.erase(owner);
    std::erase_if(room->cache, [viewId](const CacheEntry& e) { return e.viewId == viewId; });
    SendToRoom(*room, {OpValue(Op::DestroyObject), NetValue(viewId)}, c.actor);
}

void RealtimeHub::OnRpc(Connection& c, const NetValue::Array& m) {
    Fields f(m);
    std::int32_t viewId = 0, target = 0;
    std::string name;
    NetValue::Array args;
    if (!f.Get(1, viewId) || !f.Get(2, name) || !f.Get(3, args) || !f.Get(4, target)) {
        Drop(c, f.error());
        return;
    }
    Room* room = RoomOf(c);
    auto owner =
        room != nullptr ? room->viewOwners.find(viewId) : decltype(room->viewOwners.end()){};
    if (room == nullptr || owner == room->viewOwners.end()) {
        Drop(c, "call " + name + " on unknown object " + std::to_string(viewId));
        return;
    }
    // Only the owner of an object speaks for it.
    if (owner->second != c.actor) {
        Drop(c, "call " + name + " on object " + std::to_string(viewId) + " of actor " +
                    std::to_string(owner->second) + " from actor " + std::to_string(c.actor));
        return;
    }
    NetValue::Array message{OpValue(Op::RpcCall), NetValue(viewId), NetValue(name),
                            NetValue(std::move(args)),
                            NetValue(static_cast<std::int32_t>(c.actor))};
    const auto t = static_cast<RpcTarget>(target);
    // Just these two targets add to the cache. The relay below is the same for every target: the
    // sender is left out, and the target is not part of the message.
    if (t == RpcTarget::OthersBuffered || t == RpcTarget::AllBuffered) {
        room->cache.push_back({viewId, message});
    }
    SendToRoom(*room, message, c.actor);
}

void RealtimeHub::OnSync(Connection& c, const NetValue::Array& m) {
    Fields f(m);
    std::int32_t viewId = 0;
    // A pose is seven values: the operation, the view id and five more that are copied on unread.
    // With a readable id but a wrong count, Fields has recorded no error, hence the separate text.
    if (!f.Get(1, viewId) || m.size() != 7) {
        Drop(c, f.error().empty() ? "a pose of the wrong size" : f.error());
        return;
    }
    Room* room = RoomOf(c);
    auto owner =
        room != nullptr ? room->viewOwners.find(viewId) : decltype(room->viewOwners.end()){};
    if (room == nullptr || owner == room->viewOwners.end() || owner->second != c.actor) {
        Drop(c, "pose of object " + std::to_string(viewId) + " refused");
        return;
    }
    NetValue::Array message(m);
    // Swapping the first value turns the client's request into the room's message. Poses are not
    // cached.
    message[0] = OpValue(Op::SyncObject);
    SendToRoom(*room, message, c.actor);
}

}  // namespace engine
