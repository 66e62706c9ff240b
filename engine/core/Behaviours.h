#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Component;
struct ObjectControl;

// The components of one world that take part in the frame: the start queue and the ordered
// lists of fixed update, update and late update.
class Behaviours {
public:
    std::uint64_t NextSequence() { return nextSequence_++; }

    void Register(Component& component);
    void QueueStart(Component& component);
    void OrderChanged() { orderDirty_ = true; }

    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void Compact();
    std::size_t size() const {
        return fixed_.size() + update_.size() + late_.size() + pending_.size();
    }

private:
    struct Entry {
        Component* component;
        std::shared_ptr<ObjectControl> control;
    };
    enum class Pass { Fixed, Update, Late };
    void Run(Pass pass);
    void MergePending();

    // One list per callback, so a pass visits only the components that take part in it.
    std::vector<Entry> fixed_;
    std::vector<Entry> update_;
    std::vector<Entry> late_;
    std::vector<Entry> pending_;
    std::vector<Entry> starts_;
    bool orderDirty_ = false;
    std::uint64_t nextSequence_ = 1;
};

// Objects and components waiting for the end of the frame to be destroyed.
class Destroyer {
public:
    void Queue(class SceneObject& object);
    void Queue(Component& component);
    void Process();
    bool empty() const { return objects_.empty() && components_.empty(); }

    // Immediate destruction, used by the frame end and by scene unloads.
    static void DestroyObjectNow(SceneObject& object);
    static void DestroyComponentNow(Component& component);

private:
    std::vector<std::shared_ptr<ObjectControl>> objects_;
    std::vector<std::shared_ptr<ObjectControl>> components_;
};

// Runs a component callback, logging what it throws so one faulty component does not stop the
// frame for the others.
void RunGuarded(Component& component, void (Component::*callback)(), const char* what);

}  // namespace engine
