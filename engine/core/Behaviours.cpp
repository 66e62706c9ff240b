#include "engine/core/Behaviours.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

void RunGuarded(Component& component, void (Component::*callback)(), const char* what) {
    try {
        (component.*callback)();
    } catch (const std::exception& e) {
        Log::Exception(std::string(what) + " of " + component.gameObject().name() + ": " +
                       e.what());
    } catch (...) {
        Log::Exception(std::string(what) + " of " + component.gameObject().name() +
                       ": unknown exception");
    }
}

namespace {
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
    while (!starts_.empty()) {
        std::vector<Entry> batch;
        batch.swap(starts_);
        std::stable_sort(batch.begin(), batch.end(), [](const Entry& a, const Entry& b) {
            if (!a.control->alive || !b.control->alive) {
                return false;
            }
            return RunsBefore(a.component, b.component);
        });
        for (Entry& e : batch) {
            if (!e.control->alive) {
                continue;
            }
            Component::Internals& in = e.component->internals();
            in.startQueued = false;
            if (in.started || !e.component->isActiveAndEnabled()) {
                continue;  // queued again when next enabled
            }
            in.started = true;
            RunGuarded(*e.component, &Component::Start, "Start");
        }
    }
}

void Behaviours::MergePending() {
    if (!pending_.empty()) {
        entries_.insert(entries_.end(), pending_.begin(), pending_.end());
        pending_.clear();
        orderDirty_ = true;
    }
    if (orderDirty_) {
        std::erase_if(entries_, [](const Entry& e) { return !e.control->alive; });
        std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return RunsBefore(a.component, b.component);
        });
        orderDirty_ = false;
    }
}

void Behaviours::Run(Pass pass) {
    MergePending();
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& e = entries_[i];
        if (!e.control->alive) {
            continue;
        }
        Component& c = *e.component;
        const Component::Internals& in = c.internals();
        if (!in.started || !c.isActiveAndEnabled()) {
            continue;
        }
        switch (pass) {
            case Pass::Fixed:
                if (in.callbacks.fixedUpdate) {
                    RunGuarded(c, &Component::FixedUpdate, "FixedUpdate");
                }
                break;
            case Pass::Update:
                if (in.callbacks.update) {
                    RunGuarded(c, &Component::Update, "Update");
                }
                break;
            case Pass::Late:
                if (in.callbacks.lateUpdate) {
                    RunGuarded(c, &Component::LateUpdate, "LateUpdate");
                }
                break;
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
    std::erase_if(entries_, [](const Entry& e) { return !e.control->alive; });
    std::erase_if(pending_, [](const Entry& e) { return !e.control->alive; });
}

}  // namespace engine
