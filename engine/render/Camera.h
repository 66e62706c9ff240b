#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

class Shader;
class Texture;

// What a camera fills its target with before it draws.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A perspective or orthographic camera looking along its object's forward axis. Nothing is
// drawn: the camera holds what the game and the interface ask of it (depth, culling mask, clip
// planes, clearing, target) and maps points between the world and its screen of
// pixelWidth x pixelHeight, origin bottom left.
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
    // An orthographic camera sees a box orthographicSize high above and below its axis.
    bool orthographic = false;
    float orthographicSize = 5.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color(0.19f, 0.3f, 0.47f, 0.0f);

    // Width over height: the screen's unless set.
    float aspect() const;
    void SetAspect(float value) { aspect_ = value; }
    void ResetAspect() { aspect_ = 0.0f; }

    // Draws every object whose shader has the tag `replacementTag` with `shader` instead (an
    // empty tag: every object).
    void SetReplacementShader(std::shared_ptr<Shader> shader, std::string tag);
    void ResetReplacementShader();
    const std::shared_ptr<Shader>& replacementShader() const { return replacementShader_; }
    const std::string& replacementTag() const { return replacementTag_; }

    // x and y in pixels; z is the distance in front of the camera along its forward axis
    // (negative behind it).
    Vector3 WorldToScreenPoint(const Vector3& position) const;
    // A ray from the camera's position through the pixel (x, y) of its screen.
    Ray ScreenPointToRay(const Vector3& position) const;
    // The point in the camera's own frame: x right, y up, z forward, without its object's scale.
    Vector3 WorldToCameraPoint(const Vector3& position) const;

    // The first enabled camera tagged "MainCamera" on an active object of the current world.
    static Camera* main();

private:
    float aspect_ = 0.0f;
    std::shared_ptr<Shader> replacementShader_;
    std::string replacementTag_;
};

}  // namespace engine

namespace engine {

// The high-definition pipeline's extra settings of a camera; other pipelines switch it off.
class HighDefinitionCameraData : public Component {};

}  // namespace engine
