#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Thrown when code goes through an empty handle: a programming error, as a null dereference is.
class EmptyRefError : public std::logic_error {
public:
    EmptyRefError() : std::logic_error("access through an empty or destroyed reference") {}
};

namespace detail {
// While an object is copied by Instantiate, handles copied with it register here so that those
// pointing into the original can be pointed at the copy.
class CloneRemap {
public:
    using Rebind = void (*)(void* ref, Object* newTarget);
    virtual ~CloneRemap() = default;
    virtual void Register(void* ref, const ObjectControl* oldTarget, Rebind rebind) = 0;
    virtual void Unregister(void* ref) = 0;
};
inline thread_local CloneRemap* activeCloneRemap = nullptr;
}  // namespace detail

// A handle to an object owned elsewhere. It reads as empty (false, nullptr) once the target has
// been destroyed; it never keeps the target alive.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        const Object* object = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            object = target;
        } else {
            object = dynamic_cast<const Object*>(target);  // an interface of a component
        }
        if (object != nullptr) {
            control_ = object->control();
            ptr_ = target;
        }
    }
    Ref(T& target) : Ref(&target) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : control_(other.control_), ptr_(other.ptr_) {
        TrackForClone();
    }

    Ref(const Ref& other) : control_(other.control_), ptr_(other.ptr_) { TrackForClone(); }
    Ref(Ref&& other) noexcept : control_(std::move(other.control_)), ptr_(other.ptr_) {
        TrackForClone();
    }
    Ref& operator=(const Ref& other) = default;
    Ref& operator=(Ref&& other) noexcept = default;
    ~Ref() {
        if (detail::activeCloneRemap != nullptr) {
            detail::activeCloneRemap->Unregister(this);
        }
    }

    T* get() const { return control_ && control_->alive ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    void Reset() {
        control_.reset();
        ptr_ = nullptr;
    }

    // Identity, as the game compares handles: two empty handles are equal.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return get() == other.get();
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }

    // A dynamic cast that keeps the handle's identity; empty when the target is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

private:
    template <class U>
    friend class Ref;

    T& Checked() const {
        T* p = get();
        if (p == nullptr) {
            throw EmptyRefError();
        }
        return *p;
    }

    void TrackForClone() {
        if (detail::activeCloneRemap != nullptr && control_) {
            detail::activeCloneRemap->Register(this, control_.get(), &RebindTo);
        }
    }

    static void RebindTo(void* ref, Object* newTarget) {
        auto* self = static_cast<Ref*>(ref);
        T* typed = dynamic_cast<T*>(newTarget);
        if (typed != nullptr) {
            *self = Ref(typed);
        }
    }

    std::shared_ptr<ObjectControl> control_;
    T* ptr_ = nullptr;
};

}  // namespace engine
