/*
 * Polls a controller button and two on-screen buttons each frame to load or destroy a test object.
 * A load runs either through a completion callback or through a routine that waits frame by frame;
 * both end in Keep, which checks the result, instantiates it and remembers the copy. DestroyObject
 * works on that remembered copy, never on the catalogue's template.
 */
#include "core/TestLoadAddressable.h"

#include <any>
#include <memory>

#include "engine/content/ContentCatalogue.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Rect.h"
#include "engine/ui/ImmediateGui.h"
#include "platform/VRController.h"

namespace Tarsel {

void TestLoadAddressable::Update() {
    if (VRController::GetUp(VRButton::One, VRController::GetActiveController())) {
        LoadObject();
    }
    if (engine::ImmediateGui::Button(engine::Rect(10.0f, 30.0f, 100.0f, 30.0f), "Load obj")) {
        LoadObject();
    }
    if (engine::ImmediateGui::Button(engine::Rect(10.0f, 70.0f, 100.0f, 30.0f), "Destroy obj")) {
        DestroyObject();
    }
}

void TestLoadAddressable::LoadObject() {
    engine::Log::Info("TestLoadAddressable: loading " + reference);
    // Both ways start the same catalogue load and differ only in how its end is noticed, so each
    // can be tried against the same address.
    if (frameStepped) {
        StartRoutine(LoadRoutine());
        return;
    }
    engine::Ref<TestLoadAddressable> self(this);
    engine::ContentCatalogue::Get().LoadAssetAsync(reference)->OnCompleted(
        [self](engine::ContentOperation<std::any>& op) {
            // The panel may have gone with its scene while the load ran.
            if (!self) {
                engine::Log::Error("TestLoadAddressable: the load ended after its panel went");
                return;
            }
            self->Keep(op.status() == engine::ContentStatus::Succeeded, op.result(), op.error());
        });
}

engine::Routine TestLoadAddressable::LoadRoutine() {
    std::shared_ptr<engine::ContentOperation<std::any>> op =
        engine::ContentCatalogue::Get().LoadAssetAsync(reference);
    engine::Log::Info("TestLoadAddressable: waiting for " + reference);
    // The routine's own `op` keeps the operation alive over the frames of waiting, and the status,
    // result and error are read only once it is done.
    co_await engine::Until{[op] { return op->isDone(); }};
    Keep(op->status() == engine::ContentStatus::Succeeded, op->result(), op->error());
}

bool TestLoadAddressable::Keep(bool succeeded, const std::any& result, const std::string& error) {
    if (!succeeded) {
        engine::Log::Error("TestLoadAddressable: no object came from " + reference + ": " + error);
        return false;
    }
    // The pointer form of any_cast gives null for a result of another type instead of throwing.
    // The second test catches a reference of the right type that no longer points to an object.
    const auto* original = std::any_cast<engine::Ref<engine::SceneObject>>(&result);
    if (original == nullptr || !*original) {
        // A result of another kind, or a template gone with its scene.
        engine::Log::Error("TestLoadAddressable: the load of " + reference + " is no longer valid");
        return false;
    }
    engine::SceneObject& copy = engine::Instantiate(**original);
    // A template may be inactive, and its copy would then be too, so the copy is switched on
    // explicitly.
    copy.SetActive(true);
    loaded = &copy;
    engine::Log::Info("TestLoadAddressable: loaded " + copy.name());
    return true;
}

void TestLoadAddressable::DestroyObject() {
    if (!loaded) {
        engine::Log::Info("TestLoadAddressable: nothing to destroy");
        return;
    }
    engine::Log::Info("TestLoadAddressable: destroying " + loaded->name());
    engine::Destroy(*loaded);
    loaded = nullptr;
}

}  // namespace Tarsel
