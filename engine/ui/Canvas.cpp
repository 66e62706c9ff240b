/*
 * Finds the outermost canvas and gathers the graphics a canvas draws by walking its object tree,
 * parents before children, then numbers them in that order.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

void Collect(const SceneObject& object, const Canvas& owner, std::vector<Graphic*>& out) {
    // An inactive object hides its whole subtree, whereas a disabled graphic below is skipped
    // alone and its children are still visited.
    if (!object.activeInHierarchy()) {
        return;
    }
    if (Canvas* nested = object.GetComponent<Canvas>(); nested != nullptr && nested != &owner) {
        return;  // drawn by the nested canvas
    }
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->enabled()) {
            out.push_back(graphic);
        }
    }
    for (const auto& child : object.children()) {
        Collect(*child, owner, out);
    }
}

}  // namespace

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (SceneObject* o = gameObject().parent(); o != nullptr; o = o->parent()) {
        if (Canvas* above = o->GetComponent<Canvas>()) {
            // No early exit: the last canvas found on the way up is the outermost.
            root = above;
        }
    }
    return root;
}

std::vector<Graphic*> Canvas::GetGraphics() const {
    std::vector<Graphic*> graphics;
    if (!isActiveAndEnabled()) {
        return graphics;
    }
    Collect(gameObject(), *this, graphics);
    int depth = 0;
    // A panel graphic with two child graphics gets 0, then 1 and 2 for the children.
    for (Graphic* graphic : graphics) {
        graphic->SetDepth(depth++);
    }
    return graphics;
}

}  // namespace engine
