#pragma once

#include <memory>

namespace engine {

class Object;

// Shared by an object and every handle to it; outlives the object so handles can tell it is gone.
struct ObjectControl {
    Object* target = nullptr;
    bool alive = true;
};

// Base of everything a Ref can point at: scene objects, components, transforms, scenes.
// Copying an object gives the copy an identity of its own.
class Object {
public:
    Object() : control_(std::make_shared<ObjectControl>(ObjectControl{this, true})) {}
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { control_->alive = false; }

    bool IsAlive() const { return control_->alive; }
    const std::shared_ptr<ObjectControl>& control() const { return control_; }

    // Handles read as empty from now on, even while the memory is still held. Only the engine's
    // destruction path calls it.
    void MarkDestroyed() { control_->alive = false; }

private:
    std::shared_ptr<ObjectControl> control_;
};

}  // namespace engine
