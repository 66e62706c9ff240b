#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/Component.h"
#include "engine/net/realtime/NetValue.h"
#include "engine/net/realtime/RealtimeTypes.h"

namespace engine {

namespace detail {
// The types a remote call's arguments may have.
template <class T>
struct NetArg {
    static_assert(std::is_same_v<T, std::int32_t> || std::is_same_v<T, float> ||
                      std::is_same_v<T, bool> || std::is_same_v<T, std::string> ||
                      std::is_same_v<T, Vector3> || std::is_same_v<T, Quaternion>,
                  "a remote call argument is an int, float, bool, text, vector or rotation");
    using Wire = T;
};
}  // namespace detail

// The networked identity of an object: its view id in the room, the actor who owns (and so
// controls) it and the one who created it, and the remote calls it answers by name.
class NetworkView : public Component {
public:
    NetworkView() = default;
    // A copy (a template's clone) is a new object: no id and no calls of its own yet.
    NetworkView(const NetworkView& other) : Component(other), group(other.group) {}

    int viewId = 0;  // 0: not networked
    int ownerActor = 0;
    int creatorActor = 0;
    int group = 0;
    std::string templateName;

    int controllerActor() const { return ownerActor; }
    bool IsNetworked() const { return viewId != 0; }
    // This device speaks for the object: it owns it, or the object is not networked.
    bool IsMine() const;

    // `handler` answers the remote call `name` with exactly these argument types; a call with
    // other arguments is logged and dropped.
    template <class... Args, class F>
    void RegisterRpc(const std::string& name, F handler) {
        handlers_[name] = [handler = std::move(handler)](const NetValue::Array& args,
                                                         std::string& error) -> bool {
            return Invoke<Args...>(handler, args, error, std::index_sequence_for<Args...>{});
        };
    }
    // Runs on the other devices (and here too for All targets).
    template <class... Args>
    void RPC(const std::string& name, RpcTarget target, const Args&... args) {
        SendRpc(name, target, NetValue::Array{NetValue(args)...});
    }
    void SendRpc(const std::string& name, RpcTarget target, NetValue::Array args);

    // The actor whose call is being answered (valid inside a handler).
    int rpcSender() const { return rpcSender_; }

    // Runs a received call; false, with the reason, when it is refused.
    bool Dispatch(const std::string& name, const NetValue::Array& args, int sender,
                  std::string& error);

    void OnDestroy() override;

private:
    template <class... Args, class F, std::size_t... I>
    static bool Invoke(F& handler, const NetValue::Array& args, std::string& error,
                       std::index_sequence<I...>) {
        if (args.size() != sizeof...(Args)) {
            error =
                std::to_string(args.size()) + " arguments for " + std::to_string(sizeof...(Args));
            return false;
        }
        bool ok = true;
        std::tuple<typename detail::NetArg<std::decay_t<Args>>::Wire...> values;
        (
            [&] {
                using Wire = typename detail::NetArg<std::decay_t<Args>>::Wire;
                if (!ok) {
                    return;
                }
                const Wire* v = args[I].template TryGet<Wire>();
                if (v == nullptr) {
                    ok = false;
                    error =
                        "argument " + std::to_string(I) + " is a " + NetTypeName(args[I].type());
                    return;
                }
                std::get<I>(values) = *v;
            }(),
            ...);
        if (!ok) {
            return false;
        }
        handler(std::get<I>(values)...);
        return true;
    }

    std::map<std::string, std::function<bool(const NetValue::Array&, std::string&)>> handlers_;
    int rpcSender_ = 0;
};

}  // namespace engine
