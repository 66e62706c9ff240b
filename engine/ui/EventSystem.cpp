/*
 * Runs interface input for a world: enabled event systems join a per-world list, and only the last
 * one does work in Update. There it updates its modules, chooses the current one and lets it
 * process input, except in the frame of a switch. Selection changes go out through ExecuteEvents
 * as a deselect followed by a select, with a flag that blocks nested changes. RaycastAll gathers
 * the raycasters' hits into one list and sorts it with RaycastComparer, best first.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/EventData.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {

namespace {

// Kept in the order of enabling. The pointers are raw, so a system has to leave the list before it
// is gone.
WorldLocal<std::vector<EventSystem*>> g_eventSystems;

}  // namespace

EventSystem::EventSystem() : input_(std::make_unique<BaseInput>()) {}

// Only the settings are copied. Selection and current module start empty, and an input set through
// SetInput is replaced by a new BaseInput.
EventSystem::EventSystem(const EventSystem& other)
    : Component(other),
      sendNavigationEvents(other.sendNavigationEvents),
      pixelDragThreshold(other.pixelDragThreshold),
      firstSelectedGameObject(other.firstSelectedGameObject),
      input_(std::make_unique<BaseInput>()) {}

EventSystem::~EventSystem() {
    // With no current world there is no list to clean. Erasing a system that OnDisable already
    // removed does nothing.
    if (World* w = World::TryCurrent()) {
        std::erase(g_eventSystems.GetIn(*w), this);
    }
}

EventSystem* EventSystem::current() {
    World* w = World::TryCurrent();
    if (w == nullptr) {
        return nullptr;
    }
    auto& systems = g_eventSystems.GetIn(*w);
    return systems.empty() ? nullptr : systems.back();
}

void EventSystem::SetInput(std::unique_ptr<BaseInput> input) {
    // Null restores the default input, since input() dereferences the pointer without a check.
    input_ = input ? std::move(input) : std::make_unique<BaseInput>();
}

void EventSystem::OnEnable() {
    auto& systems = g_eventSystems.GetIn(world());
    // Erasing first keeps a single entry per system and moves a re-enabled one to the back, where
    // current() looks.
    std::erase(systems, this);
    systems.push_back(this);
}

void EventSystem::OnDisable() {
    if (BaseInputModule* module = currentModule_.get()) {
        module->DeactivateModule();
        currentModule_.Reset();
    }
    std::erase(g_eventSystems.GetIn(world()), this);
}

void EventSystem::SetSelectedGameObject(SceneObject* selected, BaseEventData* pointer) {
    if (selecting_) {
        return;
    }
    if (selected == selected_.get()) {
        return;
    }
    selecting_ = true;
    BaseEventData fallback(this);
    // Both events share one data object, so a used mark set during deselect is still there during
    // select.
    BaseEventData& data = pointer != nullptr ? *pointer : fallback;
    // Execute ignores a null target, so selecting from nothing, or clearing the selection, needs
    // no special case.
    ExecuteEvents::Execute(selected_.get(), data, &IDeselectHandler::OnDeselect);
    selected_ = selected;
    ExecuteEvents::Execute(selected_.get(), data, &ISelectHandler::OnSelect);
    // Reached even if a handler throws, because Execute catches it; otherwise later selections
    // would be refused.
    selecting_ = false;
}

std::vector<BaseInputModule*> EventSystem::Modules() const {
    std::vector<BaseInputModule*> modules;
    for (BaseInputModule* m : gameObject().GetComponents<BaseInputModule>()) {
        if (m->isActiveAndEnabled()) {
            modules.push_back(m);
        }
    }
    return modules;
}

void EventSystem::ChangeEventModule(BaseInputModule* module) {
    if (currentModule_.get() == module) {
        return;
    }
    // The old module is shut down before the new one starts, and currentInputModule() still
    // answers the old one during both calls.
    if (BaseInputModule* old = currentModule_.get()) {
        old->DeactivateModule();
    }
    if (module != nullptr) {
        module->ActivateModule();
    }
    currentModule_ = module;
}

void EventSystem::Update() {
    if (current() != this) {
        return;
    }
    const std::vector<BaseInputModule*> modules = Modules();
    for (BaseInputModule* m : modules) {
        m->UpdateModule();
    }
    // A module that went away stops being current.
    if (currentModule_ &&
        std::find(modules.begin(), modules.end(), currentModule_.get()) == modules.end()) {
        ChangeEventModule(nullptr);
    }
    bool changed = false;
    for (BaseInputModule* m : modules) {
        // The first module that is supported and asks to be active wins. The break is taken even
        // if it is already current, so a later module cannot displace it.
        if (m->IsModuleSupported() && m->ShouldActivateModule()) {
            if (currentModule_.get() != m) {
                ChangeEventModule(m);
                changed = true;
            }
            break;
        }
    }
    // With no current module, the first supported one is taken even though it did not ask.
    if (!currentModule_) {
        for (BaseInputModule* m : modules) {
            if (m->IsModuleSupported()) {
                ChangeEventModule(m);
                changed = true;
                break;
            }
        }
    }
    // A newly chosen module waits until the next Update for its first Process.
    if (!changed && currentModule_) {
        currentModule_->Process();
    }
}

// True means lhs comes first. Each criterion decides only when the two differ in it; for example,
// camera depths 2 and 1 put the first ahead whatever the distances.
bool EventSystem::RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs) {
    if (lhs.module != rhs.module) {
        const Camera* lhsCamera = lhs.module != nullptr ? lhs.module->eventCamera() : nullptr;
        const Camera* rhsCamera = rhs.module != nullptr ? rhs.module->eventCamera() : nullptr;
        if (lhsCamera != nullptr && rhsCamera != nullptr && lhsCamera->depth != rhsCamera->depth) {
            return lhsCamera->depth > rhsCamera->depth;
        }
        const int lhsSort = lhs.module != nullptr ? lhs.module->sortOrderPriority() : 0;
        const int rhsSort = rhs.module != nullptr ? rhs.module->sortOrderPriority() : 0;
        if (lhsSort != rhsSort) {
            return lhsSort > rhsSort;
        }
        const int lhsRender = lhs.module != nullptr ? lhs.module->renderOrderPriority() : 0;
        const int rhsRender = rhs.module != nullptr ? rhs.module->renderOrderPriority() : 0;
        if (lhsRender != rhsRender) {
            return lhsRender > rhsRender;
        }
    }
    if (lhs.sortingLayer != rhs.sortingLayer) {
        return lhs.sortingLayer > rhs.sortingLayer;
    }
    if (lhs.sortingOrder != rhs.sortingOrder) {
        return lhs.sortingOrder > rhs.sortingOrder;
    }
    const BaseRaycaster* lhsRoot = lhs.module != nullptr ? lhs.module->rootRaycaster() : nullptr;
    const BaseRaycaster* rhsRoot = rhs.module != nullptr ? rhs.module->rootRaycaster() : nullptr;
    // Graphic depths are compared only under the same root raycaster; otherwise distance is next
    // to decide.
    if (lhs.depth != rhs.depth && lhsRoot == rhsRoot) {
        return lhs.depth > rhs.depth;
    }
    if (lhs.distance != rhs.distance) {
        return lhs.distance < rhs.distance;
    }
    return lhs.index < rhs.index;
}

void EventSystem::RaycastAll(PointerEventData& eventData,
                             std::vector<RaycastResult>& raycastResults) {
    raycastResults.clear();
    for (BaseRaycaster* raycaster : BaseRaycaster::GetRaycasters()) {
        // A raycaster that throws is logged and the rest still run; hits it added before throwing
        // stay in the list.
        try {
            raycaster->Raycast(eventData, raycastResults);
        } catch (...) {
            Log::CaughtException("EventSystem.RaycastAll");
        }
    }
    std::stable_sort(raycastResults.begin(), raycastResults.end(), &RaycastComparer);
}

}  // namespace engine
