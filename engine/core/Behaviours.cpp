/*
 * Runs the Start, FixedUpdate, Update and LateUpdate callbacks of a world's components in
 * execution order. Register parks a component as pending, and the next pass merges it into the
 * list of each callback it takes part in; QueueStart feeds a separate queue that RunStarts
 * empties. A pass skips components that have not been started, so RunStarts has to come first for
 * a new one to be stepped. Entries share a control block whose alive flag is checked before the
 * component pointer is used.
 */
#include "engine/core/Behaviours.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

// The owner's name goes into the log line, so the component must be attached: gameObject() throws
// otherwise, and from inside the handler that would reach the caller.
void RunGuarded(Component& component, void (Component::*callback)(), const char* what) {
    try {
        (component.*callback)();
    } catch (...) {
        Log::CaughtException(std::string(what) + " of " + component.gameObject().name());
    }
}

namespace {
// Sequence breaks ties: with orders 0, 0 and -5 and sequences 1, 2 and 3, the third component runs
// first, then the first and the second.
bool RunsBefore(const Component* a, const Component* b) {
    if (a->executionOrder() != b->executionOrder()) {
        return a->executionOrder() < b->executionOrder();
    }
    return a->internals().sequence < b->internals().sequence;
}
}  // namespace

void Behaviours::Register(Component& component) {
    pending_.push_back({&component, component.control()});
}

void Behaviours::QueueStart(Component& component) {
    Component::Internals& in = component.internals();
    if (in.started || in.startQueued) {
        return;
    }
    in.startQueued = true;
    starts_.push_back({&component, component.control()});
}

void Behaviours::RunStarts() {
    // A Start may queue further starts. Swapping the queue out keeps the batch untouched
    // meanwhile, and the outer loop runs the additions before returning.
    while (!starts_.empty()) {
        std::vector<Entry> batch;
        batch.swap(starts_);
        // Drop destroyed entries first: they cannot be ordered against the living ones.
        std::erase_if(batch, [](const Entry& e) { return !e.control->alive; });
        std::stable_sort(batch.begin(), batch.end(), [](const Entry& a, const Entry& b) {
            return RunsBefore(a.component, b.component);
        });
        for (Entry& e : batch) {
            if (!e.control->alive) {
                continue;
            }
            Component::Internals& in = e.component->internals();
            // Cleared before the check below; otherwise a component skipped as inactive could not
            // be queued again.
            in.startQueued = false;
            if (in.started || !e.component->isActiveAndEnabled()) {
                continue;  // queued again when next enabled
            }
            // Set before the call, so a Start that throws is not repeated.
            in.started = true;
            RunGuarded(*e.component, &Component::Start, "Start");
        }
    }
}

void Behaviours::MergePending() {
    if (!pending_.empty()) {
        for (const Entry& e : pending_) {
            if (!e.control->alive) {
                continue;
            }
            const FrameCallbacks& c = e.component->internals().callbacks;
            if (c.fixedUpdate) {
                fixed_.push_back(e);
            }
            if (c.update) {
                update_.push_back(e);
            }
            if (c.lateUpdate) {
                late_.push_back(e);
            }
        }
        pending_.clear();
        orderDirty_ = true;
    }
    if (orderDirty_) {
        auto byOrder = [](const Entry& a, const Entry& b) {
            return RunsBefore(a.component, b.component);
        };
        // Dead entries go before sorting because the comparison reads through the component
        // pointer.
        for (auto* list : {&fixed_, &update_, &late_}) {
            std::erase_if(*list, [](const Entry& e) { return !e.control->alive; });
            std::stable_sort(list->begin(), list->end(), byOrder);
        }
        orderDirty_ = false;
    }
}

void Behaviours::Run(Pass pass) {
    MergePending();
    std::vector<Entry>& list =
        pass == Pass::Fixed ? fixed_ : (pass == Pass::Update ? update_ : late_);
    void (Component::*callback)() = pass == Pass::Fixed    ? &Component::FixedUpdate
                                    : pass == Pass::Update ? &Component::Update
                                                           : &Component::LateUpdate;
    const char* name =
        pass == Pass::Fixed ? "FixedUpdate" : (pass == Pass::Update ? "Update" : "LateUpdate");
    // Register only appends to pending_, so components created by a callback do not grow this
    // list; they wait for the next pass.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& e = list[i];
        if (!e.control->alive) {
            continue;
        }
        Component& c = *e.component;
        if (c.internals().started && c.isActiveAndEnabled()) {
            RunGuarded(c, callback, name);
        }
    }
}

void Behaviours::RunFixedUpdate() {
    Run(Pass::Fixed);
}
void Behaviours::RunUpdate() {
    Run(Pass::Update);
}
void Behaviours::RunLateUpdate() {
    Run(Pass::Late);
}

void Behaviours::Compact() {
    for (auto* list : {&fixed_, &update_, &late_, &pending_}) {
        std::erase_if(*list, [](const Entry& e) { return !e.control->alive; });
    }
}

}  // namespace engine
