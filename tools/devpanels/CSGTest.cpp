/*
 * Draws one button and, on a press, turns the two referenced scene objects into solids, subtracts
 * the right from the left and puts the outcome on a newly created object. Both inputs are only
 * read, and each press creates another object.
 */
#include "tools/devpanels/CSGTest.h"

#include "engine/math/Rect.h"
#include "engine/render/MeshBoolean.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/ImmediateGui.h"

namespace Tarsel {

namespace {

engine::MeshBoolean::Solid SolidOf(const engine::SceneObject& object) {
    engine::MeshBoolean::Solid solid;
    if (auto* filter = object.GetComponent<engine::MeshFilter>()) {
        // The solid takes a plain pointer, so the filter has to keep its mesh until the
        // subtraction is done.
        solid.mesh = filter->sharedMesh().get();
    }
    solid.localToWorld = object.transform().localToWorldMatrix();
    if (auto* renderer = object.GetComponent<engine::MeshRenderer>()) {
        solid.materials = renderer->sharedMaterials();
    }
    return solid;
}

}  // namespace

void CSGTest::Update() {
    // The button is tested first, so it is drawn even while an object is unset; a press then does
    // nothing.
    if (!engine::ImmediateGui::Button(engine::Rect(10, 70, 100, 30), "test") || !leftObject ||
        !rightObject) {
        return;
    }
    engine::MeshBoolean::Result cut =
        engine::MeshBoolean::Subtract(SolidOf(*leftObject), SolidOf(*rightObject));
    engine::SceneObject& made =
        engine::SceneObject::Create(leftObject->name() + " - " + rightObject->name());
    made.AddComponent<engine::MeshFilter>().SetSharedMesh(cut.mesh);
    made.AddComponent<engine::MeshRenderer>().SetSharedMaterials(cut.materials);
    result = &made;
}

}  // namespace Tarsel
