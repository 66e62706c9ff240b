#pragma once

#include <any>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Tarsel {

// Developer panel for downloadable content: loads the object at a catalogue address on demand
// and keeps it, so that a bundle's objects can be tried in the running game. Button One (on
// release, on the active controller) or the on-screen "Load obj" loads; "Destroy obj" destroys
// the kept object. The catalogue's asset at the address is the object's template
// (an `engine::Ref<engine::SceneObject>`).
class TestLoadAddressable : public engine::Component {
public:
    // The catalogue address of the object to load.
    std::string reference;
    // Loads through a frame-stepped routine rather than the load's completion callback.
    bool frameStepped = false;
    // The last object loaded.
    engine::Ref<engine::SceneObject> loaded;

    void Update() override;

    // Starts the load of `reference`; the copy made when it completes is kept in `loaded`.
    void LoadObject();
    void DestroyObject();

private:
    engine::Routine LoadRoutine();
    // Makes the copy from a completed load's result; false (logged) when nothing came.
    bool Keep(bool succeeded, const std::any& result, const std::string& error);
};

}  // namespace Tarsel
