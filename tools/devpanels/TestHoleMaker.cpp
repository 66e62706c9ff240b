/*
 * Draws four buttons and passes a press on to the shared cutter, with positions read from the
 * brush and point transforms at that moment. Each button is tested before its references, so it
 * still shows when one of them is unset.
 */
#include "tools/devpanels/TestHoleMaker.h"

#include "engine/math/Rect.h"
#include "engine/ui/ImmediateGui.h"

namespace Tarsel {

void TestHoleMaker::Update() {
    using engine::ImmediateGui;
    using engine::Rect;
    if (ImmediateGui::Button(Rect(10, 30, 100, 30), "Make hole") && brushMake) {
        holeMaker.MakeHole(layerMask, brushMake->position(), radius, depth, numVertices);
    }
    if (ImmediateGui::Button(Rect(10, 70, 100, 30), "Test line circle") && brushMake && p1 && p2) {
        holeMaker.TestLineCircle(brushMake->position(), radius, p1->position(), p2->position());
    }
    if (ImmediateGui::Button(Rect(10, 110, 100, 30), "Plug hole") && brushPlug) {
        // The plug is wider than the cut: the default radius of 0.06 is plugged with 0.11.
        holeMaker.PlugHole(layerMask, brushPlug->position(), radius + 0.05f);
    }
    if (ImmediateGui::Button(Rect(10, 150, 100, 30), "Delete triangle") && testMesh) {
        HoleMaker::DeleteTriangle(*testMesh, testTriangleId);
    }
}

}  // namespace Tarsel
