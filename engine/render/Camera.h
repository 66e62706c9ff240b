#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

class Texture;

// A perspective camera looking along its object's forward axis. Nothing is drawn: the camera
// holds what the game and the interface ask of it (depth, culling mask, clip planes) and maps
// points between the world and its screen of pixelWidth x pixelHeight, origin bottom left.
class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // Cameras with a greater depth are drawn later, on top.
    float depth = 0.0f;
    // Layers the camera sees; all by default.
    int cullingMask = -1;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    int pixelWidth = 1920;
    int pixelHeight = 1080;
    // What the camera renders into when it does not render to the screen (none: the screen).
    std::shared_ptr<Texture> targetTexture;

    float aspect() const;
    // x and y in pixels; z is the distance in front of the camera along its forward axis
    // (negative behind it).
    Vector3 WorldToScreenPoint(const Vector3& position) const;
    // A ray from the camera's position through the pixel (x, y) of its screen.
    Ray ScreenPointToRay(const Vector3& position) const;
    // The point in the camera's own frame: x right, y up, z forward, without its object's scale.
    Vector3 WorldToCameraPoint(const Vector3& position) const;

    // The first enabled camera tagged "MainCamera" on an active object of the current world.
    static Camera* main();
};

}  // namespace engine

namespace engine {

// The high-definition pipeline's extra settings of a camera; other pipelines switch it off.
class HighDefinitionCameraData : public Component {};

}  // namespace engine
