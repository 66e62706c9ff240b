#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Ends a listener's subscription when it goes out of scope (or on Reset).
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            cancel_ = std::exchange(other.cancel_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (cancel_) {
            std::exchange(cancel_, {})();
        }
    }
    // Keeps the listener for the life of the event.
    void Detach() { cancel_ = {}; }

private:
    std::function<void()> cancel_;
};

// A list of listeners called in the order they were added. Listeners may add or remove
// listeners while the event is raised; those added during a raise are called from the next one.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Id = unsigned long;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Id AddListener(Listener listener) {
        Id id = state_->nextId++;
        state_->listeners.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(Id id) {
        std::erase_if(state_->listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { state_->listeners.clear(); }
    std::size_t listenerCount() const { return state_->listeners.size(); }

    [[nodiscard]] Subscription Subscribe(Listener listener) {
        Id id = AddListener(std::move(listener));
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto state = weak.lock()) {
                std::erase_if(state->listeners, [id](const Entry& e) { return e.id == id; });
            }
        });
    }

    void Invoke(Args... args) const {
        auto state = state_;  // a listener may destroy the event's owner
        std::vector<Id> ids;
        ids.reserve(state->listeners.size());
        for (const Entry& e : state->listeners) {
            ids.push_back(e.id);
        }
        for (Id id : ids) {
            auto it = std::find_if(state->listeners.begin(), state->listeners.end(),
                                   [id](const Entry& e) { return e.id == id; });
            if (it != state->listeners.end()) {
                Listener copy = it->listener;
                copy(args...);
            }
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        Id id;
        Listener listener;
    };
    struct State {
        std::vector<Entry> listeners;
        Id nextId = 1;
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
