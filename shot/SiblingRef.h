#pragma once

#include "engine/core/Ref.h"

namespace Tarsel {

// A cached handle to another component of the same ball. A copy of its owner (a cloned ball)
// starts unbound and finds its own siblings.
template <class T>
class SiblingRef {
public:
    SiblingRef() = default;
    SiblingRef(const SiblingRef&) {}
    SiblingRef& operator=(const SiblingRef&) { return *this; }

    T* get() const { return ref_.get(); }
    explicit operator bool() const { return ref_.get() != nullptr; }
    T* operator->() const { return ref_.operator->(); }
    SiblingRef& operator=(T* target) {
        ref_ = engine::Ref<T>(target);
        return *this;
    }

private:
    engine::Ref<T> ref_;
};

}  // namespace Tarsel
