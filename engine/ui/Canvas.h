#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class Graphic;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a tree of interface elements. A world-space canvas is a panel in the scene, seen
// and pointed at through its world camera. The canvas keeps the registry of the graphics it draws
// and their draw order.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::WorldSpace;
    Ref<Camera> worldCamera;
    int sortingLayerID = 0;
    int sortingOrder = 0;
    int renderOrder = 0;

    // The outermost canvas above this one (itself when it has none).
    Canvas* rootCanvas() const;
    bool isRootCanvas() const { return rootCanvas() == this; }

    // The graphics this canvas draws now, in draw order, each given its depth (its place in
    // that order); a graphic nested under another canvas belongs to that one. Graphics not
    // drawn keep depth -1.
    std::vector<Graphic*> GetGraphics() const;
};

}  // namespace engine
